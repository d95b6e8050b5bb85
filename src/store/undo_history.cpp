/*
 * Keeps one stack of at most kMaxSteps undo steps per file in a single map, with the newest step
 * at the back. Every method first passes the path through Key, so that spellings such as "a/./b"
 * and "a/b" share one stack.
 */
#include "store/undo_history.h"

#include <utility>

namespace tarnwick {
namespace {

std::filesystem::path Key(const std::filesystem::path& file) {
  return file.lexically_normal();
}

}  // namespace

void UndoHistory::Record(const std::filesystem::path& file, UndoStep step) {
  std::vector<UndoStep>& steps = steps_[Key(file)];
  // A full stack loses its front, oldest step before the push, so a stack never grows past
  // kMaxSteps.
  if (steps.size() == kMaxSteps) {
    steps.erase(steps.begin());
  }
  steps.push_back(std::move(step));
}

void UndoHistory::Forget(const std::filesystem::path& file) {
  // Removing the whole entry makes CanUndo false until the next Record.
  steps_.erase(Key(file));
}

bool UndoHistory::CanUndo(const std::filesystem::path& file) const {
  return Last(file).has_value();
}

std::optional<UndoStep> UndoHistory::Last(const std::filesystem::path& file) const {
  const auto found = steps_.find(Key(file));
  if (found == steps_.end() || found->second.empty()) {
    return std::nullopt;
  }
  return found->second.back();
}

void UndoHistory::DropLast(const std::filesystem::path& file) {
  const auto found = steps_.find(Key(file));
  if (found != steps_.end() && !found->second.empty()) {
    found->second.pop_back();
  }
}

}  // namespace tarnwick
