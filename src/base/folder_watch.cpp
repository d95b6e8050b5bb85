#include "base/folder_watch.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "base/event_object.h"
#include "base/folder_watch_platform.h"

namespace tarnwick {
namespace {

// How long Start waits for the thread to begin collecting changes, and Stop for it to end.
// Both take a moment; the limits only keep a window thread from hanging on a stuck system.
constexpr std::chrono::seconds kThreadLimit{10};

}  // namespace

struct FolderWatch::State {
  State(std::unique_ptr<FolderWatchPlatform> watch, Listener to_tell)
      : platform(std::move(watch)), listener(std::move(to_tell)) {}

  void Run() {
    armed_ok = platform->Arm();
    armed.Set();
    while (armed_ok) {
      std::optional<FolderChanges> changes = platform->Next();
      if (!changes) {
        break;
      }
      Deliver(*changes);
    }
    ended.Set();
  }

  void Deliver(const FolderChanges& changes) {
    std::lock_guard lock(listener_mutex);
    if (!closed) {
      listener(changes);
    }
  }

  // After this returns no listener call runs or starts.
  void Close() {
    std::lock_guard lock(listener_mutex);
    closed = true;
  }

  const std::unique_ptr<FolderWatchPlatform> platform;
  std::mutex listener_mutex;
  bool closed = false;
  const Listener listener;
  std::atomic<bool> armed_ok{false};
  EventObject armed{true};
  EventObject ended{true};
};

FolderWatch::FolderWatch() = default;

FolderWatch::~FolderWatch() {
  Stop();
}

bool FolderWatch::Start(const std::filesystem::path& folder, Listener listener) {
  if (state_) {
    return false;
  }
  std::unique_ptr<FolderWatchPlatform> platform = OpenFolderWatch(folder);
  if (!platform) {
    return false;
  }
  auto state = std::make_shared<State>(std::move(platform), std::move(listener));
  try {
    // The thread keeps the state alive for as long as it runs.
    std::thread([state] { state->Run(); }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  state_ = std::move(state);
  if (state_->armed.Wait(kThreadLimit) && !state_->armed_ok) {
    Stop();
    return false;
  }
  return true;
}

void FolderWatch::Stop() {
  if (!state_) {
    return;
  }
  state_->Close();
  state_->platform->Wake();
  state_->ended.Wait(kThreadLimit);
  state_.reset();
}

}  // namespace tarnwick
