#include "store/version_summary.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <span>
#include <vector>

#include "store/account_document.h"
#include "store/byte_text.h"
#include "store/group_cipher.h"
#include "store/group_file_name.h"
#include "store/json_document.h"
#include "store/record_operations.h"
#include "store/text_codec.h"
#include "store/write_back_check.h"

namespace tarnwick {
namespace {

constexpr std::string_view kServerKey[] = {server_member::kAddress, server_member::kPort,
                                           server_member::kUser};
constexpr std::string_view kAccountKey[] = {account_member::kAccount};

// Each record's key and its whole content, as texts.
using Records = std::map<std::string, std::vector<std::string>>;

// The texts of the members, one after another, each preceded by its length.
std::string Joined(std::span<const std::vector<std::string>> members, std::size_t record) {
  std::string joined;
  for (const std::vector<std::string>& texts : members) {
    joined += std::to_string(texts[record].size()) + ':' + texts[record];
  }
  return joined;
}

std::vector<std::vector<std::string>> MemberTexts(const JsonDocument& document,
                                                  std::span<const std::string_view> members) {
  std::vector<std::vector<std::string>> texts;
  for (const std::string_view member : members) {
    texts.push_back(document.ElementMemberTexts("", member));
    texts.back().resize(RecordCount(document));
  }
  return texts;
}

// The records of a register file, read the way a load reads them; nullopt when a load
// would find it unreadable.
std::optional<Records> ReadRecords(std::string_view bytes, RegisterKind kind,
                                   std::string_view pass_phrase) {
  const bool group = kind == RegisterKind::kServerGroup;
  const std::string ansi =
      group ? DecryptGroupFile(bytes, pass_phrase) : TextBeforeZero(std::string(bytes));
  const std::string utf8 = AnsiToUtf8(ansi);
  JsonDocument document;
  JsonParseError parse;
  document.Parse(utf8, /*literal=*/false, &parse);
  const std::span<const std::string_view> all_members =
      group ? std::span<const std::string_view>(kServerRecordKeys) : kAccountRecordKeys;
  if (!SaveKeepsEverything({ansi, ansi.size() + 1 < bytes.size(), utf8}, document, parse,
                           all_members)) {
    return std::nullopt;
  }
  const auto keys = MemberTexts(document, group ? std::span<const std::string_view>(kServerKey)
                                                : std::span<const std::string_view>(kAccountKey));
  const auto contents = MemberTexts(document, all_members);
  Records records;
  for (std::size_t i = 0; i < RecordCount(document); ++i) {
    records[Joined(keys, i)].push_back(Joined(contents, i));
  }
  return records;
}

// Adds what restoring the records of one key would change.
void Compare(std::vector<std::string> current, std::vector<std::string> version,
             VersionSummary& summary) {
  std::ranges::sort(current);
  std::ranges::sort(version);
  std::vector<std::string> same;
  std::ranges::set_intersection(current, version, std::back_inserter(same));
  const std::size_t only_current = current.size() - same.size();
  const std::size_t only_version = version.size() - same.size();
  const std::size_t changed = std::min(only_current, only_version);
  summary.changed += changed;
  summary.added += only_version - changed;
  summary.removed += only_current - changed;
}

}  // namespace

std::optional<RegisterKind> RegisterKindOfFile(std::string_view file_name) {
  if (IsGroupFileName(file_name)) {
    return RegisterKind::kServerGroup;
  }
  if (file_name == kAccountFileName) {
    return RegisterKind::kAccounts;
  }
  return std::nullopt;
}

VersionSummary SummarizeVersion(std::string_view current_bytes, std::string_view version_bytes,
                                RegisterKind kind, std::string_view pass_phrase) {
  VersionSummary summary;
  const std::optional<Records> version = ReadRecords(version_bytes, kind, pass_phrase);
  const std::optional<Records> current = ReadRecords(current_bytes, kind, pass_phrase);
  if (!version || !current) {
    summary.state = !version ? VersionSummary::State::kVersionUnreadable
                             : VersionSummary::State::kCurrentUnreadable;
    return summary;
  }
  for (const auto& [key, records] : *version) {
    const auto in_current = current->find(key);
    Compare(in_current == current->end() ? std::vector<std::string>{} : in_current->second, records,
            summary);
  }
  for (const auto& [key, records] : *current) {
    if (!version->contains(key)) {
      summary.removed += records.size();
    }
  }
  return summary;
}

std::string FormatVersionSummary(const VersionSummary& summary) {
  switch (summary.state) {
    case VersionSummary::State::kVersionUnreadable:
      return "无法读取";
    case VersionSummary::State::kCurrentUnreadable:
      return "当前文件无法读取";
    case VersionSummary::State::kCompared:
      break;
  }
  return "+" + std::to_string(summary.added) + " −" + std::to_string(summary.removed) + " ~" +
         std::to_string(summary.changed);
}

}  // namespace tarnwick
