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

// A file that could not be opened at its load is read again first, so the change is
// applied to what it holds.
SaveOutcome ChangeAccounts(AccountDocument& documents,
                           const std::function<RecordsBefore(const JsonDocument&)>& before,
                           const std::function<bool(JsonDocument&)>& change) {
  if (!documents.ReopenAccountsIfInUse()) {
    return SaveOutcome::kNotOpened;
  }
  const RecordsBefore taken = before(documents.accounts());
  if (!change(documents.accounts())) {
    return SaveOutcome::kNotChanged;
  }
  if (!documents.SaveAccountDocument()) {
    taken.Restore(documents.accounts());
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
                              std::string_view data_key, bool data_key_stored) {
  if (!data_key_stored && !form.password.empty()) {
    return SaveOutcome::kKeyNotStored;
  }
  const std::string password = EncryptField(form.password, data_key);
  const std::string date = expiry.TextToSave();
  const std::array<RecordField, 6> fields = {{{account_member::kAccount, form.account},
                                              {account_member::kPassword, password},
                                              {account_member::kFee, form.fee},
                                              {account_member::kRemark, form.remark},
                                              {account_member::kExpiry, date},
                                              {account_member::kNotes, form.notes}}};
  const auto before = [index](const JsonDocument& accounts) {
    return index ? RecordsBefore::Replace(accounts, *index) : RecordsBefore::Append(accounts);
  };
  return ChangeAccounts(documents, before, [&](JsonDocument& accounts) {
    return index ? ReplaceRecord(accounts, *index, fields) : AppendRecord(accounts, fields);
  });
}

SaveOutcome DeleteAccount(AccountDocument& documents, std::size_t index) {
  return ChangeAccounts(
      documents,
      [index](const JsonDocument& accounts) { return RecordsBefore::Delete(accounts, index); },
      [index](JsonDocument& accounts) { return DeleteRecord(accounts, index); });
}

}  // namespace tarnwick
