// The watch of the program directory as the main window keeps it (see
// main_window_watch_win.cpp): changes reported on the watch thread wait in the inbox
// until the window thread takes them into pending, where they wait for the folder to be
// quiet before the registers they touch are read again.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "base/folder_watch.h"
#include "store/register_changes.h"

namespace tarnwick {

struct RegisterWatch {
  // Declared before the watch, whose thread adds to it: the watch goes first.
  RegisterChangeInbox inbox;
  FolderWatch folder;
  RegisterChanges pending;
  // When the first of the pending changes came (GetTickCount64).
  std::optional<std::uint64_t> pending_since;
  // How many times in a row a changed file could not be read since the last change came.
  int unreadable_tries = 0;
  // How many commands hold the lists as shown (see RegisterWatchHold).
  int holds = 0;
  // Group files changed (or start-up came): the conflict copies are looked at.
  bool copies_to_look_at = true;
  // The conflict copies offered for merging in this run, by name.
  std::set<std::string> copies_offered;
};

// Held by a command that asks a question between reading rows of a list and acting on
// them: the lists are not read again until it is dropped, so that the rows stay the ones
// the user chose.
class RegisterWatchHold {
 public:
  explicit RegisterWatchHold(RegisterWatch& watch) : watch_(watch) { ++watch_.holds; }
  RegisterWatchHold(const RegisterWatchHold&) = delete;
  RegisterWatchHold& operator=(const RegisterWatchHold&) = delete;
  ~RegisterWatchHold() { --watch_.holds; }

 private:
  RegisterWatch& watch_;
};

}  // namespace tarnwick
