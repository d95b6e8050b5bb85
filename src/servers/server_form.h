// The server editor's decisions: which rule a typed server breaks, what record a save
// stores, and the save itself into the selected group.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "monitor/picked_expiry.h"
#include "servers/ip_location_state.h"
#include "servers/server_commands.h"
#include "store/account_document.h"
#include "store/json_document.h"
#include "store/seen_record.h"

namespace tarnwick {

// The texts of the editor's boxes, exactly as typed; the password in clear.
struct ServerForm {
  std::string address;
  std::string port;
  std::string user;
  std::string password;
  std::string remark;
  std::string location;
  std::string fee;

  friend bool operator==(const ServerForm&, const ServerForm&) = default;
};

inline constexpr std::string_view kServerAddedMessage = "服务器添加成功,可以继续添加!";
inline constexpr std::string_view kServerModifiedMessage = "服务器修改成功!";

// The boxes a rule looks at.
enum class ServerBox { kAddress, kPort, kUser, kPassword };

// A rule the form breaks: its message and the box to put right.
struct ServerFormProblem {
  std::string_view message;
  ServerBox box;
  friend bool operator==(const ServerFormProblem&, const ServerFormProblem&) = default;
};

// The first rule the form breaks, checked in this order: address empty, address without
// ".", port empty, user empty, password empty, port above 65535 (read by TextToInt).
// nullopt when the form passes.
std::optional<ServerFormProblem> CheckServerForm(const ServerForm& form);

// True for the locations that are looked up from the address when saving: the empty
// text and "未知". Any other text is kept as typed.
bool NeedsLocationLookup(std::string_view location);

// The boxes of the editor for record index: every field as stored, the password
// deciphered with the data key.
ServerForm ReadServerForm(const JsonDocument& servers, std::size_t index,
                          std::string_view data_key);

// The stored expiry text of record index.
std::string StoredServerExpiry(const JsonDocument& servers, std::size_t index);

// What the editor needs for a save besides the form.
struct ServerSaveContext {
  std::optional<std::size_t> index;  // the record being modified; nullopt adds one
  SeenRecord seen;                   // that record as the editor showed it
  std::string_view data_key;
  IpLocationState* locator = nullptr;
  // False when the data key could not be stored: no password is saved then.
  bool data_key_stored = true;
};

struct ServerSubmitResult {
  // Not changed when the form broke a rule.
  ServerChangeResult change;
  // The editor's balloon message: the broken rule, the success or the failed save.
  std::string_view message;
  // The box of the broken rule.
  std::optional<ServerBox> box_to_correct;
};

// Checks the form; when it passes, looks up the location if needed, stores the record
// (appended, or replacing the record seen) and writes the loaded group. Nothing is stored
// while the data key is not stored (kKeyNotStored). When the write fails the
// server document is put back as it was, so it still holds what the file holds.
ServerSubmitResult SubmitServerForm(AccountDocument& documents, const ServerForm& form,
                                    const PickedExpiry& expiry, const ServerSaveContext& context);

}  // namespace tarnwick
