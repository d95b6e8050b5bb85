/*
 * Holds the editor's checks and its save. CheckServerForm finds the first broken rule, and
 * ReadServerForm fills the boxes from a stored record. SubmitServerForm checks the form, looks up
 * a missing location, enciphers the password, then either adds the record or updates the one seen,
 * and turns the outcome into the balloon message. Rules are checked before the key test, so a
 * broken form is reported even when no key is stored.
 */
#include "servers/server_form.h"

#include "base/text_to_int.h"
#include "servers/ip_locator.h"
#include "servers/server_commands.h"
#include "store/field_cipher.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

constexpr std::int32_t kHighestPort = 65535;

std::string Field(const JsonDocument& servers, std::size_t index, std::string_view key) {
  return servers.GetText(RecordFieldPath(index, key));
}

}  // namespace

std::optional<ServerFormProblem> CheckServerForm(const ServerForm& form) {
  if (form.address.empty()) {
    return ServerFormProblem{"远程IP不能为空!", ServerBox::kAddress};
  }
  // Only the presence of a dot is tested: "a.b" passes, while a name without any dot fails.
  if (form.address.find('.') == std::string::npos) {
    return ServerFormProblem{"请填写正确的IP或域名!", ServerBox::kAddress};
  }
  if (form.port.empty()) {
    return ServerFormProblem{"远程端口不能为空!", ServerBox::kPort};
  }
  if (form.user.empty()) {
    return ServerFormProblem{"登录用户名不能为空!", ServerBox::kUser};
  }
  if (form.password.empty()) {
    return ServerFormProblem{"登录密码不能为空!", ServerBox::kPassword};
  }
  // This comes after the emptiness tests, so a port such as "70000" is reported only once address,
  // user and password are all filled.
  if (TextToInt(form.port) > kHighestPort) {
    return ServerFormProblem{"端口错误", ServerBox::kPort};
  }
  return std::nullopt;
}

bool NeedsLocationLookup(std::string_view location) {
  return location.empty() || location == kUnknownLocation;
}

ServerForm ReadServerForm(const JsonDocument& servers, std::size_t index,
                          std::string_view data_key) {
  ServerForm form;
  form.address = Field(servers, index, server_member::kAddress);
  form.port = Field(servers, index, server_member::kPort);
  form.user = Field(servers, index, server_member::kUser);
  // Only the password is deciphered. The expiry stays out of the form and is read separately by
  // StoredServerExpiry.
  form.password = DecryptField(Field(servers, index, server_member::kPassword), data_key);
  form.remark = Field(servers, index, server_member::kRemark);
  form.location = Field(servers, index, server_member::kLocation);
  form.fee = Field(servers, index, server_member::kFee);
  return form;
}

std::string StoredServerExpiry(const JsonDocument& servers, std::size_t index) {
  return Field(servers, index, server_member::kExpiry);
}

ServerSubmitResult SubmitServerForm(AccountDocument& documents, const ServerForm& form,
                                    const PickedExpiry& expiry, const ServerSaveContext& context) {
  if (const auto broken = CheckServerForm(form)) {
    // A broken rule returns an empty change together with the box to correct, and nothing is
    // looked up or stored.
    return {{}, broken->message, broken->box};
  }
  if (!context.data_key_stored) {
    return {{SaveOutcome::kKeyNotStored, false}, kKeyNotStoredMessage, std::nullopt};
  }
  std::string location = form.location;
  if (NeedsLocationLookup(location) && context.locator != nullptr) {
    // The looked-up text replaces the typed one only in the stored record; the form itself keeps
    // what was typed.
    location = context.locator->LookupLocation(documents.program_directory(), form.address);
  }
  const ServerRecordTexts record{
      form.address, form.port,           form.user, EncryptField(form.password, context.data_key),
      form.remark,  expiry.TextToSave(), location,  form.fee};
  // index decides between the two paths: an update replaces the record as the editor saw it, and
  // an add appends a new one.
  const ServerChangeResult change =
      context.index ? UpdateServer(documents, context.seen, record) : AddServer(documents, record);
  if (!Saved(change.outcome)) {
    const std::string_view failure = SaveFailureMessage(change.outcome);
    // An outcome with no message of its own falls back to the general save-failed message.
    return {change, failure.empty() ? kSaveFailedMessage : failure, std::nullopt};
  }
  // A merge counts as saved but gets its own message instead of the added or modified one.
  if (change.outcome == SaveOutcome::kMerged) {
    return {change, kMergedMessage, std::nullopt};
  }
  return {change, context.index ? kServerModifiedMessage : kServerAddedMessage, std::nullopt};
}

}  // namespace tarnwick
