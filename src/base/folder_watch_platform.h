// What each platform supplies to a folder watch (folder_watch_win.cpp with the system's
// directory change notifications, folder_watch_posix.cpp with inotify); folder_watch.cpp
// runs it on the watch thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "base/folder_watch.h"

namespace tarnwick {

class FolderWatchPlatform {
 public:
  virtual ~FolderWatchPlatform() = default;
  // Begins to collect the folder's changes; on the watch thread. False when it cannot.
  virtual bool Arm() = 0;
  // Waits for the next batch; on the watch thread. nullopt once Wake was called, and when
  // the folder can no longer be watched.
  virtual std::optional<FolderChanges> Next() = 0;
  // Ends a wait in Next, now or when it comes; from any thread.
  virtual void Wake() = 0;
};

// The platform's watch of the folder, not yet armed; nullptr when the folder cannot be
// opened.
std::unique_ptr<FolderWatchPlatform> OpenFolderWatch(const std::filesystem::path& folder);

}  // namespace tarnwick
