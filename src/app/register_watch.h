// The watch of the program directory as the main window keeps it (see
// main_window_watch_win.cpp): changes reported on the watch thread wait in the inbox
// until the window thread takes them into pending, where they wait for the folder to be
// quiet before the registers they touch are read again.
#pragma once

#include <cstdint>
#include <optional>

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
};

}  // namespace tarnwick
