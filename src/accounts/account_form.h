// The account editor's decisions: what the boxes show for a stored account, and the
// record a save stores in the account register.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "monitor/picked_expiry.h"
#include "store/account_document.h"
#include "store/json_document.h"
#include "store/save_outcome.h"
#include "store/seen_record.h"

namespace tarnwick {

// The texts of the editor's boxes, exactly as typed; the password in clear.
struct AccountForm {
  std::string account;
  std::string password;
  std::string fee;
  std::string remark;
  std::string notes;  // "记录"

  friend bool operator==(const AccountForm&, const AccountForm&) = default;
};

// The boxes for account index: every field as stored, the password deciphered.
AccountForm ReadAccountForm(const JsonDocument& accounts, std::size_t index,
                            std::string_view data_key);

// The stored date text ("时间") of account index.
std::string StoredAccountDate(const JsonDocument& accounts, std::size_t index);

// Stores the account, appended or replacing the account changed (as the editor showed
// it, see seen_record.h), with the password enciphered and the date text of expiry, and
// writes the account file; when another program changed the file since, the change is
// made again on what it holds (see register_change.h). No field is checked. When the
// write fails the account document is put back as it was. A password is not stored
// while the data key is not stored (data_key_stored false): kKeyNotStored.
SaveOutcome SubmitAccountForm(AccountDocument& documents, const AccountForm& form,
                              const PickedExpiry& expiry, const std::optional<SeenRecord>& changed,
                              std::string_view data_key, bool data_key_stored = true);

// Removes account index and writes the account file; nothing changes when there is no
// such account.
SaveOutcome DeleteAccount(AccountDocument& documents, std::size_t index);
// Deletes the accounts at records (any order) in one write; nothing changes when one of
// them is no account.
SaveOutcome DeleteAccounts(AccountDocument& documents, std::span<const std::size_t> records);

}  // namespace tarnwick
