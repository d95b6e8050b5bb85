// One change of a register, made on its document and written at once. It names the
// records it acts on as the user saw them, so that when another program (a second copy,
// a sync tool) changed the file since it was loaded, the file is read again and the
// change made again on what it holds: an add appends, a change or delete acts on the
// same record wherever it now is, a move on the same two neighbours. When those records
// are gone or were changed there too, nothing is written. When the file itself has gone
// since (see vanished_register.h), the documents' question decides: the change is made
// on the register as shown and written, or nothing is written.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "store/account_document.h"
#include "store/record_operations.h"
#include "store/records_before.h"
#include "store/save_outcome.h"
#include "store/seen_record.h"

namespace tarnwick {

struct RecordChange {
  // The records the change acts on, in the order the positions below are given.
  std::vector<SeenRecord> seen;
  // Whether the change still makes sense at the positions the records were found at;
  // omitted: always.
  std::function<bool(std::span<const std::size_t> at)> fits;
  // What the change is about to overwrite, taken just before it runs.
  std::function<RecordsBefore(const JsonDocument&, std::span<const std::size_t> at)> before;
  // The change itself; false when it changed nothing.
  std::function<bool(JsonDocument&, std::span<const std::size_t> at)> change;
};

// The changes of one record. The fields are read when the change runs: they must outlive
// it.
RecordChange AppendChange(std::span<const RecordField> fields);
RecordChange ReplaceChange(const SeenRecord& seen, std::span<const RecordField> fields);
RecordChange DeleteChange(const SeenRecord& seen);
// Deletes every record seen, in one change.
RecordChange DeleteSeveralChange(std::vector<SeenRecord> seen);

struct RegisterChangeResult {
  SaveOutcome outcome = SaveOutcome::kNotChanged;
  // No group was loaded, the directory held none, and the servers went to "默认".
  bool default_group_created = false;
};

// The change on the loaded group, written to the group's file.
RegisterChangeResult ChangeServerGroup(AccountDocument& documents, const RecordChange& change);
// The change on the accounts, written to the account file.
RegisterChangeResult ChangeAccounts(AccountDocument& documents, const RecordChange& change);

}  // namespace tarnwick
