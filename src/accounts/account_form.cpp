#include "accounts/account_form.h"

#include <array>
#include <functional>

#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"
#include "store/records_before.h"

namespace tarnwick {
namespace {

std::string Field(const JsonDocument& accounts, std::size_t index, std::string_view key) {
  return accounts.GetText(RecordFieldPath(index, key));
}

SaveOutcome ChangeAccounts(AccountDocument& documents, const RecordsBefore& before,
                           const std::function<bool(JsonDocument&)>& change) {
  if (!change(documents.accounts())) {
    return SaveOutcome::kNotChanged;
  }
  if (!documents.SaveAccountDocument()) {
    before.Restore(documents.accounts());
    return SaveOutcome::kSaveFailed;
  }
  return SaveOutcome::kSaved;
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
                              const PickedExpiry& expiry, std::optional<std::size_t> index,
                              std::string_view data_key) {
  const std::string password = EncryptField(form.password, data_key);
  const std::string date = expiry.TextToSave();
  const std::array<RecordField, 6> fields = {{{account_member::kAccount, form.account},
                                              {account_member::kPassword, password},
                                              {account_member::kFee, form.fee},
                                              {account_member::kRemark, form.remark},
                                              {account_member::kExpiry, date},
                                              {account_member::kNotes, form.notes}}};
  const JsonDocument& accounts_before = documents.accounts();
  const RecordsBefore before = index ? RecordsBefore::Replace(accounts_before, *index)
                                     : RecordsBefore::Append(accounts_before);
  return ChangeAccounts(documents, before, [&](JsonDocument& accounts) {
    return index ? ReplaceRecord(accounts, *index, fields) : AppendRecord(accounts, fields);
  });
}

SaveOutcome DeleteAccount(AccountDocument& documents, std::size_t index) {
  return ChangeAccounts(documents, RecordsBefore::Delete(documents.accounts(), index),
                        [index](JsonDocument& accounts) { return DeleteRecord(accounts, index); });
}

}  // namespace tarnwick
