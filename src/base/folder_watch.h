// Watches the entries directly in one folder on a thread of its own and tells a listener,
// on that thread, which of them were created, removed, renamed or written.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

// One batch of changes, as the system reported them.
struct FolderChanges {
  // The UTF-8 names of the entries whose name, size or last-write time changed, relative
  // to the folder, in the order reported; a name may come more than once.
  std::vector<std::string> names;
  // The system dropped changes (too many at once): any entry may have changed.
  bool lost = false;
};

class FolderWatch {
 public:
  // Runs on the watch thread. It must return soon: the next batch waits for it.
  using Listener = std::function<void(const FolderChanges&)>;

  FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  // Stops the watch.
  ~FolderWatch();

  // Starts watching the folder; every change after the return is reported. False, and
  // nothing reported, when the folder cannot be watched or a watch already runs.
  bool Start(const std::filesystem::path& folder, Listener listener);
  // Ends the watch: the pending wait for changes is cancelled and no listener call runs
  // or starts once this returns. Waits only a bounded time for the thread to end; should
  // it not end in time it keeps what it uses and frees it when it ends.
  void Stop();
  bool running() const { return state_ != nullptr; }

  // What one platform's watch keeps; shared between the object and its thread.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tarnwick
