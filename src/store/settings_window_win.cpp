/*
 * Runs the settings dialog: on creation it loads the connection options, converts them to a
 * SettingsForm and sets the controls from it. On destruction it reads the controls back into a
 * form, saves it and loads the options again. The callback sees both loads, and saved_ carries the
 * save's result out of ShowModal. Commands other than closing go to the master password group.
 */
#include "store/settings_window_win.h"

#include <windows.h>

#include <initializer_list>
#include <utility>

#include "store/settings_form.h"
#include "store/settings_resources.h"

namespace tarnwick {
namespace {

// Items are added in order, so each item's index is the value SettingsForm stores; a selection of
// -1 leaves the list with none selected.
void FillList(HWND dialog, int id, std::initializer_list<const wchar_t*> items, int selected) {
  HWND list = GetDlgItem(dialog, id);
  for (const wchar_t* item : items) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int Selection(HWND dialog, int id) {
  // With nothing selected, CB_GETCURSEL returns CB_ERR (-1), which matches the form's -1 for no
  // selection.
  return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

bool Checked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void Check(HWND dialog, int id, bool checked) {
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

SettingsWindow::SettingsWindow(const SettingsFile& settings, OptionsLoaded options_loaded,
                               MasterPasswordAccess master_password)
    : settings_(settings),
      options_loaded_(std::move(options_loaded)),
      master_password_(settings, master_password) {}

bool SettingsWindow::ShowModal(HWND owner) {
  // saved_ is reset on each showing, so a failed save from an earlier showing does not carry over.
  saved_ = true;
  RunModal(owner, IDD_SETTINGS);
  return saved_;
}

INT_PTR SettingsWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnCreated();
      return TRUE;
    case WM_COMMAND:
      // OK and Cancel both just close the window; the saving happens on WM_DESTROY, however the
      // window was closed.
      if (LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == IDOK) {
        EndDialog(dialog(), 0);
        return TRUE;
      }
      return master_password_.OnCommand(dialog(), LOWORD(wparam)) ? TRUE : FALSE;
    case WM_DESTROY:
      OnDestroying();
      return FALSE;
    default:
      return FALSE;
  }
}

ConnectionSettings SettingsWindow::LoadOptions() {
  ConnectionSettings options = LoadConnectionOptions(settings_);
  if (options_loaded_) {
    options_loaded_(options);
  }
  return options;
}

// The window's creation: the options are read afresh and shown.
void SettingsWindow::OnCreated() {
  const SettingsForm form = FormFromSettings(LoadOptions());
  Check(dialog(), IDC_WINDOW_MODE, form.window_mode);
  // Both radio buttons are set explicitly, the full-screen one as the opposite of window mode.
  Check(dialog(), IDC_FULL_SCREEN, !form.window_mode);
  Check(dialog(), IDC_CONNECTION_BAR, form.connection_bar);
  Check(dialog(), IDC_CLIPBOARD, form.clipboard);
  Check(dialog(), IDC_RECONNECT, form.reconnect);
  Check(dialog(), IDC_COMPRESSION, form.compression);
  Check(dialog(), IDC_WALLPAPER, form.wallpaper);
  FillList(dialog(), IDC_FORCE_LOGIN, {L"admin", L"console", L"不使用"}, form.force_login);
  FillList(dialog(), IDC_AUDIO,
           {L"在客户端计算机上播放声音", L"在主计算机上播放声音", L"不播放声音"}, form.audio);
  FillList(dialog(), IDC_KEYS,
           {L"在本地计算机上应用", L"在远程计算机上应用", L"只在全屏模式下应用"},
           form.key_combinations);
  FillList(dialog(), IDC_PROBE_MODE, {L"TCP", L"Ping"}, form.probe_mode);
  master_password_.Show(dialog());
}

// The window's destruction: every value is written, then the options are read again.
void SettingsWindow::OnDestroying() {
  SettingsForm form;
  // Only the window-mode button is read, since the full-screen button always holds its opposite.
  form.window_mode = Checked(dialog(), IDC_WINDOW_MODE);
  form.connection_bar = Checked(dialog(), IDC_CONNECTION_BAR);
  form.clipboard = Checked(dialog(), IDC_CLIPBOARD);
  form.reconnect = Checked(dialog(), IDC_RECONNECT);
  form.compression = Checked(dialog(), IDC_COMPRESSION);
  form.wallpaper = Checked(dialog(), IDC_WALLPAPER);
  form.force_login = Selection(dialog(), IDC_FORCE_LOGIN);
  form.audio = Selection(dialog(), IDC_AUDIO);
  form.key_combinations = Selection(dialog(), IDC_KEYS);
  form.probe_mode = Selection(dialog(), IDC_PROBE_MODE);
  saved_ = SaveSettingsForm(settings_, form);
  // The options are read again after the save, so the callback receives what the file now holds.
  LoadOptions();
}

}  // namespace tarnwick
