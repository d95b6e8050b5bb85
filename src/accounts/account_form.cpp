/*
 * Connects the account editor to the account register. ReadAccountForm turns one stored record
 * into box texts, deciphering the password with the data key. SubmitAccountForm builds the six
 * stored fields and hands them to ChangeAccounts. It sends a replace of the record the editor
 * showed, or an append when there is none. The delete functions take a SeenRecord snapshot of the
 * records now at the given rows and pass a delete change through the same ChangeAccounts path.
 */
#include "accounts/account_form.h"

#include <array>

#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"
#include "store/register_change.h"
#include "store/seen_record.h"

namespace tarnwick {
namespace {

std::string Field(const JsonDocument& accounts, std::size_t index, std::string_view key) {
  return accounts.GetText(RecordFieldPath(index, key));
}

}  // namespace

AccountForm ReadAccountForm(const JsonDocument& accounts, std::size_t index,
                            std::string_view data_key) {
  AccountForm form;
  form.account = Field(accounts, index, account_member::kAccount);
  form.password = DecryptField(Field(accounts, index, account_member::kPassword), data_key);
  form.fee = Field(accounts, index, account_member::kFee);
  form.remark = Field(accounts, index, account_member::kRemark);
  form.notes = Field(accounts, index, account_member::kNotes);
  return form;
}

std::string StoredAccountDate(const JsonDocument& accounts, std::size_t index) {
  return Field(accounts, index, account_member::kExpiry);
}

SaveOutcome SubmitAccountForm(AccountDocument& documents, const AccountForm& form,
                              const PickedExpiry& expiry, const std::optional<SeenRecord>& changed,
                              std::string_view data_key, bool data_key_stored) {
  // Only a non-empty password is refused while the key is not stored. With data_key_stored false,
  // an empty password still saves and "abc" returns kKeyNotStored, with nothing written.
  if (!data_key_stored && !form.password.empty()) {
    return SaveOutcome::kKeyNotStored;
  }
  // Every save enciphers the password box, whatever it holds.
  const std::string password = EncryptField(form.password, data_key);
  const std::string date = expiry.TextToSave();
  const std::array<RecordField, 6> fields = {{{account_member::kAccount, form.account},
                                              {account_member::kPassword, password},
                                              {account_member::kFee, form.fee},
                                              {account_member::kRemark, form.remark},
                                              {account_member::kExpiry, date},
                                              {account_member::kNotes, form.notes}}};
  const RecordChange change = changed ? ReplaceChange(*changed, fields) : AppendChange(fields);
  return ChangeAccounts(documents, change).outcome;
}

SaveOutcome DeleteAccount(AccountDocument& documents, std::size_t index) {
  // The record at index is snapshotted now, and the delete acts on that snapshot.
  return ChangeAccounts(documents, DeleteChange(SeeRecord(documents.accounts(), index))).outcome;
}

SaveOutcome DeleteAccounts(AccountDocument& documents, std::span<const std::size_t> records) {
  return ChangeAccounts(documents, DeleteSeveralChange(SeeRecords(documents.accounts(), records)))
      .outcome;
}

}  // namespace tarnwick
