#include "servers/server_form.h"

#include "base/text_to_int.h"
#include "servers/ip_locator.h"
#include "servers/server_commands.h"
#include "store/field_cipher.h"
#include "store/record_members.h"

namespace tarnwick {
namespace {

constexpr std::int32_t kHighestPort = 65535;

std::string Field(const JsonDocument& servers, std::size_t index, std::string_view key) {
  return servers.GetText(RecordFieldPath(index, key));
}

using ServerRecordValues = std::array<std::string, kServerRecordKeys.size()>;

// The member texts of the record a save stores, in stored order.
ServerRecordValues BuildServerRecord(const ServerForm& form, std::string_view location,
                                     std::string_view expiry, std::string_view data_key) {
  return {form.address,        form.port,
          form.user,           EncryptField(form.password, data_key),
          form.remark,         std::string(location),
          std::string(expiry), form.fee};
}

}  // namespace

std::optional<std::string_view> CheckServerForm(const ServerForm& form) {
  if (form.address.empty()) {
    return "远程IP不能为空!";
  }
  if (form.address.find('.') == std::string::npos) {
    return "请填写正确的IP或域名!";
  }
  if (form.port.empty()) {
    return "远程端口不能为空!";
  }
  if (form.user.empty()) {
    return "登录用户名不能为空!";
  }
  if (form.password.empty()) {
    return "登录密码不能为空!";
  }
  if (TextToInt(form.port) > kHighestPort) {
    return "端口错误";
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
    return {{}, *broken};
  }
  std::string location = form.location;
  if (NeedsLocationLookup(location) && context.locator != nullptr) {
    location = context.locator->LookupLocation(documents.program_directory(), form.address);
  }
  const ServerRecordValues values =
      BuildServerRecord(form, location, expiry.TextToSave(), context.data_key);
  std::array<RecordField, kServerRecordKeys.size()> fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i] = RecordField{kServerRecordKeys[i], values[i]};
  }
  const ServerChangeResult change =
      ChangeServers(documents, context.selected_group, [&](JsonDocument& servers) {
        return context.index ? ReplaceRecord(servers, *context.index, fields)
                             : AppendRecord(servers, fields);
      });
  if (change.outcome != SaveOutcome::kSaved) {
    return {change, kSaveFailedMessage};
  }
  return {change, context.index ? kServerModifiedMessage : kServerAddedMessage};
}

}  // namespace tarnwick
