/*
 * Turns parsed import rows into saved servers. PreviewImport marks each row as new, duplicate or
 * unreadable, comparing it with the servers already in its destination group and with earlier
 * rows. PlanImport gathers the ticked rows into one plan per destination group.
 * ImportPlannedGroups then loads each group in turn and saves its servers through ImportServers.
 * Servers are matched by lower-cased address and by port, with an empty port counted as
 * kDefaultImportPort, and group names are also matched lower-cased.
 */
#include "servers/server_import.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/ascii_text.h"
#include "base/automation_date.h"
#include "monitor/format_date_time.h"
#include "monitor/parse_date_time.h"
#include "servers/groups.h"
#include "servers/server_form.h"
#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

using ServerKey = std::pair<std::string, std::string>;

ServerKey KeyOf(std::string_view address, std::string_view port) {
  // For example, "Host.A" with an empty port and "host.a" with port kDefaultImportPort give the
  // same key.
  return {LowerAscii(address), std::string(port.empty() ? kDefaultImportPort : port)};
}

std::set<ServerKey> KeysOf(const JsonDocument& group) {
  std::set<ServerKey> keys;
  const std::size_t count = RecordCount(group);
  for (std::size_t i = 0; i < count; ++i) {
    keys.insert(KeyOf(group.GetText(RecordFieldPath(i, server_member::kAddress)),
                      group.GetText(RecordFieldPath(i, server_member::kPort))));
  }
  return keys;
}

ServerRecordTexts RecordOf(const AccountDocument& documents, const ImportedServer& server,
                           const ServerImportContext& context) {
  std::string location = server.location;
  if (NeedsLocationLookup(location) && context.locator != nullptr) {
    location = context.locator->LookupLocation(documents.program_directory(), server.address);
  }
  // An empty port is stored as the default. An expiry that parses is stored as ExpiryText, while
  // an undated server gets context.undated_expiry.
  return {server.address,
          server.port.empty() ? std::string(kDefaultImportPort) : server.port,
          server.user,
          EncryptField(server.password, context.data_key),
          server.remark,
          HasExpiryDate(server) ? ExpiryText(ParseDateTime(server.expiry))
                                : std::string(context.undated_expiry),
          std::move(location),
          server.fee};
}

}  // namespace

std::vector<ImportPreviewRow> PreviewImport(std::vector<ImportedServer> servers,
                                            const JsonDocument& target_group) {
  return PreviewImport(std::move(servers), ImportDestinations{target_group, nullptr, {}});
}

std::vector<ImportPreviewRow> PreviewImport(std::vector<ImportedServer> servers,
                                            const ImportDestinations& destinations) {
  // The servers already in each group the rows go to, by the group's lower-case name;
  // "" is the target group.
  std::map<std::string, std::set<ServerKey>> seen;
  seen.emplace(std::string(), KeysOf(destinations.target));
  const ImportGroupNames* names = destinations.by_source;
  std::vector<ImportPreviewRow> rows;
  rows.reserve(servers.size());
  for (ImportedServer& server : servers) {
    ImportPreviewRow row;
    row.server = std::move(server);
    // Without group names, every row goes to the target group, stored under "".
    row.group = names != nullptr ? names->DestinationOf(row.server.group) : std::string();
    auto group = seen.find(LowerAscii(row.group));
    if (group == seen.end()) {
      // A destination that does not exist, or a call with no servers_of, starts with no known
      // servers, so only earlier rows can make a row a duplicate there.
      const bool exists = names != nullptr && names->Exists(row.group) && destinations.servers_of;
      group =
          seen.emplace(LowerAscii(row.group),
                       exists ? KeysOf(destinations.servers_of(row.group)) : std::set<ServerKey>())
              .first;
    }
    // Only readable rows enter the set, so an unreadable row never makes a later row a duplicate.
    // Of two equal rows, the second is the duplicate.
    if (!row.server.problem.empty()) {
      row.state = ImportRowState::kUnreadable;
    } else if (!group->second.insert(KeyOf(row.server.address, row.server.port)).second) {
      row.state = ImportRowState::kDuplicate;
    }
    row.ticked = row.state == ImportRowState::kNew;
    rows.push_back(std::move(row));
  }
  return rows;
}

bool HasSourceGroups(std::span<const ImportedServer> servers) {
  return std::ranges::any_of(servers,
                             [](const ImportedServer& server) { return !server.group.empty(); });
}

std::string ImportStateText(const ImportPreviewRow& row) {
  const std::string warning =
      row.server.warning.empty() ? std::string() : " (" + row.server.warning + ")";
  switch (row.state) {
    case ImportRowState::kNew:
      return "新" + warning;
    case ImportRowState::kDuplicate:
      return "重复" + warning;
    case ImportRowState::kUnreadable:
      break;
  }
  // An unreadable row shows its problem instead of the warning.
  return "无法识别: " + row.server.problem;
}

bool HasExpiryDate(const ImportedServer& server) {
  // Any expiry text that ParseDateTime turns into EarliestDate counts as undated.
  return ParseDateTime(server.expiry) != EarliestDate;
}

std::size_t UndatedTickedRows(std::span<const ImportPreviewRow> rows) {
  return static_cast<std::size_t>(std::ranges::count_if(
      rows, [](const ImportPreviewRow& row) { return row.ticked && !HasExpiryDate(row.server); }));
}

double DefaultUndatedExpiry(const Clock& clock) {
  const std::optional<CalendarTime> today = AutomationDateToCalendar(clock.Now());
  if (!today) {
    // When today cannot be split into calendar parts, the default is today itself.
    return clock.Now();
  }
  // Moves to the next month and wraps December: month 12 gives year + 1 and month 1, while month 3
  // gives the same year and month 4.
  CalendarTime later{today->year + today->month / 12, today->month % 12 + 1, 1, 0, 0, 0};
  // The day is clamped to the new month's length, so day 31 of month 1 becomes day 28 or 29 of
  // month 2.
  later.day = std::min(today->day, DaysInMonth(later.year, later.month));
  return CalendarToAutomationDate(later).value_or(clock.Now());
}

std::string ExpiryText(double date) {
  return FormatDateTimeText(date, /*style=*/1, /*part=*/1, /*hour_mode=*/2);
}

ServerChangeResult ImportServers(AccountDocument& documents,
                                 std::span<const ImportedServer> servers,
                                 const ServerImportContext& context) {
  const bool has_password = std::ranges::any_of(
      servers, [](const ImportedServer& server) { return !server.password.empty(); });
  // Only an import that carries a password is blocked when the key is not stored; one without
  // passwords is still saved.
  if (!context.data_key_stored && has_password) {
    return {SaveOutcome::kKeyNotStored, false};
  }
  std::vector<ServerRecordTexts> records;
  records.reserve(servers.size());
  for (const ImportedServer& server : servers) {
    records.push_back(RecordOf(documents, server, context));
  }
  // All records go into the loaded group in a single AddServers call.
  return AddServers(documents, records);
}

std::vector<ImportGroupPlan> PlanImport(std::span<const ImportPreviewRow> rows,
                                        std::string_view target, bool target_is_new,
                                        const ImportGroupNames& names) {
  std::vector<ImportGroupPlan> plans;
  std::map<std::string, std::size_t> plan_of;  // lower-case name -> plan
  std::set<std::pair<std::size_t, ServerKey>> planned;
  const auto add = [&](const ImportPreviewRow& row) {
    // Rows without a group go to target. Names are matched lower-cased, so "Web" and "web" share
    // one plan named as first seen.
    const std::string group = row.group.empty() ? std::string(target) : row.group;
    auto [found, added] = plan_of.emplace(LowerAscii(group), plans.size());
    if (added) {
      // The target's plan follows target_is_new; any other group is created when names does not
      // know it.
      const bool create = row.group.empty() ? target_is_new : !names.Exists(group);
      plans.push_back({group, create, {}});
    }
    // A server ticked twice for the same group is planned only once, even when the two rows came
    // from different source groups.
    if (planned.emplace(found->second, KeyOf(row.server.address, row.server.port)).second) {
      plans[found->second].servers.push_back(row.server);
    }
  };
  // Target rows are planned first, so the target's plan comes before every named group's plan.
  for (const ImportPreviewRow& row : rows) {
    if (row.ticked && row.group.empty()) {
      add(row);
    }
  }
  for (const ImportPreviewRow& row : rows) {
    if (row.ticked && !row.group.empty()) {
      add(row);
    }
  }
  return plans;
}

GroupImportResult ImportPlannedGroups(AccountDocument& documents,
                                      std::span<const ImportGroupPlan> plans,
                                      const ServerImportContext& context) {
  GroupImportResult result;
  const std::filesystem::path& directory = documents.program_directory();
  for (const ImportGroupPlan& plan : plans) {
    // Groups that already exist skip the name check. Only an unusable name for a new group stops
    // the import here, before anything is loaded.
    const NewGroupCheck check =
        plan.create ? CheckNewGroupName(directory, plan.group) : NewGroupCheck::kExists;
    if (check == NewGroupCheck::kUnusableName) {
      result.failed_group = plan.group;
      result.failure = {SaveOutcome::kSaveFailed, false};
      return result;
    }
    // A new group has no file yet: the save of its servers makes it.
    documents.LoadServerGroup(plan.group);
    const ServerChangeResult change = ImportServers(documents, plan.servers, context);
    // read_again collects the result of every group tried, including the one that failed.
    result.read_again = result.read_again || ReadAgain(change.outcome);
    // The first failing group stops the import; the groups saved before it stay saved and stay
    // listed in groups.
    if (!Saved(change.outcome)) {
      result.failed_group = plan.group;
      result.failure = change;
      return result;
    }
    result.servers += plan.servers.size();
    result.groups.push_back(plan.group);
    // A group counts as created only when its name check returned kUsable.
    result.groups_created = result.groups_created || check == NewGroupCheck::kUsable;
  }
  return result;
}

}  // namespace tarnwick
