// Window tests of the commands that change the registers: a program directory with a
// known data key, a group "g" and accounts written before the program starts, the main
// window running on it, and the means to choose its commands and read what they stored.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "store/json_document.h"
#include "ui/dialog_script.h"
#include "ui/ui_support.h"

namespace tarnwick::test {

class RegisterTest : public ::testing::Test {
 protected:
  static constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";

  // Writes the group "g" and the accounts, passwords (field 3 of a server, 1 of an
  // account) in clear, and starts the program on them.
  // prepare runs before the main window is made (see RunningProgram).
  void Start(const std::vector<std::vector<std::string>>& servers,
             const std::vector<std::vector<std::string>>& accounts = {},
             const RunningProgram::Prepare& prepare = {});

  // Chooses a menu item of the main window, as the pop-up menu sends it.
  void Command(UINT id);
  // Chooses a menu item that opens a modal window titled title, and runs the steps in it.
  void CommandWithDialog(UINT id, const std::wstring& title, std::vector<DialogScript::Step> steps);
  // Shows the list's page and gives the list the keyboard focus.
  void Focus(HWND list);
  // Selects a row as a click does; -1 leaves no row selected.
  void Select(HWND list, int row);

  HWND ServerList() const;
  HWND AccountList() const;
  std::string GroupBytes() const;
  std::string AccountBytes() const;
  JsonDocument StoredServers() const;
  JsonDocument StoredAccounts() const;
  // The balloon shown over the main window, hidden once read; empty when none is.
  std::string MainBalloon() const;

  ScratchDirectory directory_;
  std::unique_ptr<RunningProgram> running_;
  // The last dialog was still open after its steps and was closed by the script.
  bool closed_by_script_ = false;
};

// The text on the clipboard; "(none)" when it holds no text.
std::string Clipboard();

// The text of a control of a dialog.
std::string DialogText(HWND dialog, int id);

}  // namespace tarnwick::test
