// The server editor "编辑": adds servers to the selected group one after the other, or
// modifies one server and closes. Modal over its owner; closing it saves nothing.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/local_clock.h"
#include "monitor/picked_expiry.h"
#include "servers/ip_location_state.h"
#include "servers/server_commands.h"
#include "servers/server_form.h"
#include "store/account_document.h"
#include "store/seen_record.h"
#include "ui/balloon_win.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

// What the editor uses of the program.
struct ServerEditorServices {
  AccountDocument& documents;
  const std::string& data_key;
  // False when the data key could not be stored: the editor saves no password then.
  bool data_key_stored;
  IpLocationState& locator;
  const Clock& clock;
  // After every save, and after a save that found the group changed by another program
  // and read it again: fills the list again, and the group selector first when the group
  // "默认" was created. A save that failed leaves the list showing what is stored.
  std::function<void(const ServerChangeResult& change)> refill;
  // The main window's balloon, for the message that outlives the editor.
  std::function<void(std::string_view)> show_main_balloon;
};

class ServerEditor : private ModalDialog {
 public:
  // index: the server to modify (its row); nullopt adds servers.
  ServerEditor(const ServerEditorServices& services, std::optional<std::size_t> index);
  ~ServerEditor();

  // Shows the editor modally and returns when it is closed.
  void ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override { SubmitServerEditor(); }
  bool OnCommand(int id, int code) override;
  bool OnNotify(NMHDR& header) override;
  INT_PTR OnOtherMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void InitServerEditor();
  void OnExpiryPicked(const NMDATETIMECHANGE& change);
  void TogglePasswordDisplay();
  void SubmitServerEditor();
  void ShowEditorBalloon(std::string_view text);
  ServerForm ReadForm() const;
  void ShowForm(const ServerForm& form);

  const ServerEditorServices& services_;
  const std::optional<std::size_t> index_;
  SeenRecord seen_;  // the server modified, as the editor showed it
  PickedExpiry expiry_;
  std::unique_ptr<Balloon> balloon_;
};

}  // namespace tarnwick
