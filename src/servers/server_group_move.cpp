/*
 * Moves servers between groups using the one AccountDocument. The chosen records are first copied
 * as JSON texts. The document is then switched to the target group, where the copies are appended
 * in one write, and switched back to the source. Only if the target saved are the same records
 * deleted from the source, matched by their seen texts.
 */
#include "servers/server_group_move.h"

#include <string>
#include <vector>

#include "store/record_operations.h"
#include "store/register_change.h"
#include "store/seen_record.h"

namespace tarnwick {
namespace {

// Appends the records, given as their JSON texts, in one write of the loaded group.
SaveOutcome AppendRecordTexts(AccountDocument& documents, const std::vector<SeenRecord>& records) {
  const RecordChange append{
      {},
      {},
      [](const JsonDocument& group, std::span<const std::size_t>) {
        return RecordsBefore::Append(group);
      },
      [&records](JsonDocument& group, std::span<const std::size_t>) {
        // A group with no records is reset to an empty array before inserting, so appending to a
        // new or blank group starts from a valid list.
        if (RecordCount(group) == 0) {
          group.Parse("[]");
        }
        bool changed = false;
        for (const SeenRecord& record : records) {
          // Putting the insert first makes every insert run; changed becomes true as soon as any
          // one of them succeeds.
          changed =
              group.InsertElement(RecordCount(group), record.text, "", /*as_json=*/true) || changed;
        }
        return changed;
      }};
  return ChangeServerGroup(documents, append).outcome;
}

}  // namespace

GroupMoveResult MoveServersToGroup(AccountDocument& documents, std::span<const std::size_t> records,
                                   std::string_view target) {
  const std::optional<std::string> source = documents.server_group();
  if (!source || *source == target || records.empty()) {
    return {};
  }
  std::vector<SeenRecord> seen;
  seen.reserve(records.size());
  for (const std::size_t record : records) {
    seen.push_back(SeeRecord(documents.servers(), record));
    // An unreadable record stops the move before any group is loaded or written.
    if (seen.back().text.empty()) {
      return {};
    }
  }
  GroupMoveResult result;
  const RegisterLoad target_load = documents.LoadServerGroup(target);
  // A target in use is reported as not opened and nothing is written to it. Any other load result
  // is appended to.
  result.target = target_load == RegisterLoad::kInUse ? SaveOutcome::kNotOpened
                                                      : AppendRecordTexts(documents, seen);
  // The source is reloaded whatever happened to the target, so the delete and the caller both work
  // on the loaded group again.
  documents.LoadServerGroup(*source);
  if (Saved(result.target)) {
    result.source = ChangeServerGroup(documents, DeleteSeveralChange(std::move(seen))).outcome;
  }
  return result;
}

}  // namespace tarnwick
