/*
 * Runs one planned record change against a register of the documents. ChangeServerGroup and
 * ChangeAccounts wrap their document's calls in a RegisterAccess of callbacks, and Run walks
 * through them in a fixed order: reopen, check whether the file vanished or changed on disk,
 * reload or ask, find the seen records, take a snapshot, change, save. The Change factories build
 * the RecordChange that Run applies. Each of its members is called with the positions FindAll
 * found, in the order of seen. When the save fails, the snapshot is restored so the document again
 * holds what it held before the change.
 */
#include "store/register_change.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tarnwick {
namespace {

// What a change needs of one register of the documents.
struct RegisterAccess {
  // Run calls each member at most once, in its own order; false from reopen_if_in_use ends the
  // change before the file is looked at.
  std::function<bool()> reopen_if_in_use;
  std::function<bool()> changed_on_disk;
  std::function<bool()> vanished;
  // The register as the question names it.
  VanishedRegister named;
  std::function<RegisterLoad()> reload;
  std::function<JsonDocument&()> document;
  std::function<GroupSaveResult()> save;
  std::function<VanishedChoice(const VanishedRegister&)> ask;
};

// The positions of the seen records in the document now; nullopt when one is missing.
std::optional<std::vector<std::size_t>> FindAll(const JsonDocument& document,
                                                const std::vector<SeenRecord>& seen) {
  // There is one position per seen record, in the order of seen, so at[i] belongs to seen[i]. The
  // first record not found ends the whole lookup, so a change never runs on only part of its
  // records.
  std::vector<std::size_t> at;
  at.reserve(seen.size());
  for (const SeenRecord& record : seen) {
    const std::optional<std::size_t> found = FindSeenRecord(document, record);
    if (!found) {
      return std::nullopt;
    }
    at.push_back(*found);
  }
  return at;
}

// The positions in ascending order, each once.
std::vector<std::size_t> Ascending(std::span<const std::size_t> at) {
  // Sorting and then unique drop repeats: {4, 1, 4} gives {1, 4}. A result smaller than the input
  // therefore shows that two seen records were found at one place.
  std::vector<std::size_t> sorted(at.begin(), at.end());
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return sorted;
}

// A seen record with empty text is one that was never there. Run uses this to tell a change with
// nothing to act on from a conflict.
bool AnyNotSeen(const std::vector<SeenRecord>& seen) {
  for (const SeenRecord& record : seen) {
    if (record.text.empty()) {
      return true;
    }
  }
  return false;
}

// Positions are always looked up after any reload, so they refer to the document as it is about to
// be saved. merged records that the document was read again from a changed file. A failed lookup
// or an empty change then becomes kConflict, and success becomes kMerged.
RegisterChangeResult Run(const RegisterAccess& access, const RecordChange& planned) {
  if (!access.reopen_if_in_use()) {
    return {SaveOutcome::kNotOpened};
  }
  bool merged = false;
  // A vanished file is checked before a changed one, so a vanished file is never reloaded; only
  // the documents' question decides whether the change goes on.
  if (access.vanished()) {
    // Read again, the register would be empty: the change is made on it as shown, or not
    // at all.
    if (access.ask(access.named) == VanishedChoice::kLeave) {
      return {SaveOutcome::kVanished};
    }
  } else if (access.changed_on_disk()) {
    // A reload that finds the file in use ends the change the way a failed reopen does. Any other
    // load result counts as a merge, and the change is matched against what was read.
    if (access.reload() == RegisterLoad::kInUse) {
      return {SaveOutcome::kNotOpened};
    }
    merged = true;
  }
  JsonDocument& document = access.document();
  // For example, a delete of a record the user saw at position 3 is found at position 4 after
  // another program inserted a record above it, and that record is deleted there.
  const std::optional<std::vector<std::size_t>> at = FindAll(document, planned.seen);
  if (!at || (planned.fits && !planned.fits(*at))) {
    // A command on a record that was never there changes nothing; one whose record has
    // gone or changed since the user saw it must not act on another.
    return {!merged && AnyNotSeen(planned.seen) ? SaveOutcome::kNotChanged
                                                : SaveOutcome::kConflict};
  }
  // The snapshot is taken after the lookup and before the change, so Restore after a failed save
  // puts back exactly what the change overwrote.
  const RecordsBefore before = planned.before(document, *at);
  if (!planned.change(document, *at)) {
    // A change that altered nothing is never saved. After a reload it is reported as a conflict
    // rather than as nothing changed.
    return {merged ? SaveOutcome::kConflict : SaveOutcome::kNotChanged};
  }
  const GroupSaveResult save = access.save();
  if (!save.saved) {
    // Rolls the document back, so what is shown matches what it held before the change.
    before.Restore(document);
    return {SaveOutcome::kSaveFailed};
  }
  // default_group_created is passed on only from a save that went through.
  return {merged ? SaveOutcome::kMerged : SaveOutcome::kSaved, save.default_group_created};
}

}  // namespace

// With no seen records and no fits test, the change always runs, on an empty position list, and
// the record goes wherever the document now ends.
RecordChange AppendChange(std::span<const RecordField> fields) {
  return {{},
          {},
          [](const JsonDocument& document, std::span<const std::size_t>) {
            return RecordsBefore::Append(document);
          },
          [fields](JsonDocument& document, std::span<const std::size_t>) {
            return AppendRecord(document, fields);
          }};
}

// at[0] exists because FindAll returns one position for the single seen record.
RecordChange ReplaceChange(const SeenRecord& seen, std::span<const RecordField> fields) {
  return {{seen},
          {},
          [](const JsonDocument& document, std::span<const std::size_t> at) {
            return RecordsBefore::Replace(document, at[0]);
          },
          [fields](JsonDocument& document, std::span<const std::size_t> at) {
            return ReplaceRecord(document, at[0], fields);
          }};
}

RecordChange DeleteChange(const SeenRecord& seen) {
  return {{seen},
          {},
          [](const JsonDocument& document, std::span<const std::size_t> at) {
            return RecordsBefore::Delete(document, at[0]);
          },
          [](JsonDocument& document, std::span<const std::size_t> at) {
            return DeleteRecord(document, at[0]);
          }};
}

RecordChange DeleteSeveralChange(std::vector<SeenRecord> seen) {
  return {std::move(seen),
          // Two records seen apart that are now found at one place (the file changed and
          // holds one of two equal records) must not delete it twice.
          [](std::span<const std::size_t> at) { return Ascending(at).size() == at.size(); },
          [](const JsonDocument& document, std::span<const std::size_t> at) {
            return RecordsBefore::DeleteSeveral(document, Ascending(at));
          },
          [](JsonDocument& document, std::span<const std::size_t> at) {
            const std::vector<std::size_t> ascending = Ascending(at);
            bool changed = false;
            // Deletes from the highest position down, so each deletion leaves the lower positions
            // still in place. For at {2, 5}, position 5 goes first, then position 2.
            for (auto index = ascending.rbegin(); index != ascending.rend(); ++index) {
              // DeleteRecord is called before the || so that every position is tried; changed is
              // true once any deletion changed something.
              changed = DeleteRecord(document, *index) || changed;
            }
            return changed;
          }};
}

RegisterChangeResult ChangeServerGroup(AccountDocument& documents, const RecordChange& change) {
  return Run({[&] { return documents.ReopenServersIfInUse(); },
              [&] { return documents.ServerFileChangedOnDisk(); },
              [&] { return documents.ServerFileVanished(); },
              {documents.server_group()},
              [&] { return documents.ReloadServerGroup(); },
              [&]() -> JsonDocument& { return documents.servers(); },
              [&] { return documents.SaveServerGroup(); },
              [&](const VanishedRegister& named) { return documents.AskWhenVanished(named); }},
             change);
}

RegisterChangeResult ChangeAccounts(AccountDocument& documents, const RecordChange& change) {
  return Run({[&] { return documents.ReopenAccountsIfInUse(); },
              [&] { return documents.AccountFileChangedOnDisk(); },
              [&] { return documents.AccountFileVanished(); },
              {std::nullopt},
              [&] { return documents.LoadAccountDocument(); },
              [&]() -> JsonDocument& { return documents.accounts(); },
              [&] {
                // The account save reports only whether it succeeded, so default_group_created is
                // always false for the accounts.
                return GroupSaveResult{documents.SaveAccountDocument(), false};
              },
              [&](const VanishedRegister& named) { return documents.AskWhenVanished(named); }},
             change);
}

}  // namespace tarnwick
