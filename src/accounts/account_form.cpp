#include "accounts/account_form.h"

#include <array>
#include <functional>

#include "store/field_cipher.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

std::string Field(const JsonDocument& accounts, std::size_t index, std::string_view key) {
  return accounts.GetText(RecordFieldPath(index, key));
}

SaveOutcome ChangeAccounts(AccountDocument& documents,
                           const std::function<bool(JsonDocument&)>& change) {
  JsonDocument before = documents.accounts();
  if (!change(documents.accounts())) {
    return SaveOutcome::kNotChanged;
  }
  if (!documents.SaveAccountDocument()) {
    documents.accounts() = std::move(before);
    return SaveOutcome::kSaveFailed;
  }
  return SaveOutcome::kSaved;
}

}  // namespace

AccountForm ReadAccountForm(const JsonDocument& accounts, std::size_t index,
                            std::string_view data_key) {
  AccountForm form;
  form.account = Field(accounts, index, "账号");
  form.password = DecryptField(Field(accounts, index, "密码"), data_key);
  form.fee = Field(accounts, index, "费用");
  form.remark = Field(accounts, index, "备注");
  form.notes = Field(accounts, index, "记录");
  return form;
}

std::string StoredAccountDate(const JsonDocument& accounts, std::size_t index) {
  return Field(accounts, index, "时间");
}

SaveOutcome SubmitAccountForm(AccountDocument& documents, const AccountForm& form,
                              const PickedExpiry& expiry, std::optional<std::size_t> index,
                              std::string_view data_key) {
  const std::string password = EncryptField(form.password, data_key);
  const std::string date = expiry.TextToSave();
  const std::array<RecordField, 6> fields = {{{"账号", form.account},
                                              {"密码", password},
                                              {"费用", form.fee},
                                              {"备注", form.remark},
                                              {"时间", date},
                                              {"记录", form.notes}}};
  return ChangeAccounts(documents, [&](JsonDocument& accounts) {
    return index ? ReplaceRecord(accounts, *index, fields) : AppendRecord(accounts, fields);
  });
}

SaveOutcome DeleteAccount(AccountDocument& documents, std::size_t index) {
  return ChangeAccounts(documents,
                        [index](JsonDocument& accounts) { return DeleteRecord(accounts, index); });
}

}  // namespace tarnwick
