// The account editor "编辑": adds accounts one after the other, or changes one account
// and closes. Modal over its owner; closing it saves nothing.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/account_form.h"
#include "base/local_clock.h"
#include "monitor/picked_expiry.h"
#include "store/account_document.h"
#include "store/save_outcome.h"
#include "store/seen_record.h"
#include "ui/balloon_win.h"
#include "ui/modal_dialog_win.h"

namespace tarnwick {

// What the editor uses of the program.
struct AccountEditorServices {
  AccountDocument& documents;
  const std::string& data_key;
  // False when the data key could not be stored: the editor saves no password then.
  bool data_key_stored;
  const Clock& clock;
  // After every save, and after a save that found the account file changed by another
  // program and read it again: fills the list again. A save that failed leaves the list
  // showing what is stored.
  std::function<void(SaveOutcome outcome)> refill;
  // The main window's balloon, for the message that outlives the editor.
  std::function<void(std::string_view)> show_main_balloon;
};

class AccountEditor : private ModalDialog {
 public:
  // index: the account to change (its row); nullopt adds accounts.
  AccountEditor(const AccountEditorServices& services, std::optional<std::size_t> index);
  ~AccountEditor();

  // Shows the editor modally and returns when it is closed.
  void ShowModal(HWND owner);

 private:
  bool OnInit() override;
  void OnOK() override { SaveAccount(); }
  bool OnCommand(int id, int code) override;
  bool OnNotify(NMHDR& header) override;
  INT_PTR OnOtherMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OpenAccountEditor();
  void ToggleAccountPassword();
  void SaveAccount();
  AccountForm ReadForm() const;

  const AccountEditorServices& services_;
  const std::optional<std::size_t> index_;
  SeenRecord seen_;  // the account changed, as the editor showed it
  PickedExpiry date_;
  std::unique_ptr<Balloon> balloon_;
};

}  // namespace tarnwick
