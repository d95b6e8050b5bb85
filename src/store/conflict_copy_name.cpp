#include "store/conflict_copy_name.h"

#include <algorithm>
#include <array>

#include "base/ascii_text.h"

namespace tarnwick {
namespace {

// How long a chain of copies of copies is followed.
constexpr int kDeepestCopy = 8;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsCapitalOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z');
}

bool AllDigits(std::string_view text) {
  return std::ranges::all_of(text, IsDigit);
}

// "g (冲突副本 2024-05-03 101010)", "g (PC's conflicted copy 2024-05-03)": the name before
// the last bracket that holds one of the notes.
std::optional<std::string_view> BeforeBracketNote(std::string_view name) {
  if (!name.ends_with(')')) {
    return std::nullopt;
  }
  const std::size_t open = name.rfind(" (");
  if (open == std::string_view::npos || open == 0) {
    return std::nullopt;
  }
  const std::string note = LowerAscii(name.substr(open + 2, name.size() - open - 3));
  if (note.find("冲突副本") == std::string::npos &&
      note.find("conflicted copy") == std::string::npos) {
    return std::nullopt;
  }
  return name.substr(0, open);
}

// "g.sync-conflict-20240503-101010-ABCDEFG": the name before the mark.
std::optional<std::string_view> BeforeSyncMark(std::string_view name) {
  constexpr std::string_view kMark = ".sync-conflict-";
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos || mark == 0) {
    return std::nullopt;
  }
  const std::string_view stamp = name.substr(mark + kMark.size());
  // YYYYMMDD-HHMMSS, then perhaps "-" and the short id of the device.
  const bool dated = stamp.size() >= 15 && AllDigits(stamp.substr(0, 8)) && stamp[8] == '-' &&
                     AllDigits(stamp.substr(9, 6));
  const std::string_view rest = dated ? stamp.substr(15) : std::string_view("x");
  const bool ends_well = rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                                          std::ranges::all_of(rest.substr(1), IsCapitalOrDigit));
  if (!dated || !ends_well) {
    return std::nullopt;
  }
  return name.substr(0, mark);
}

// A name Windows gives a computer at setup: a known beginning, then capitals and digits
// with a digit among them, 15 characters in all at most.
bool IsSetupComputerName(std::string_view name) {
  constexpr std::array<std::string_view, 5> kBeginnings = {"DESKTOP-", "LAPTOP-", "WIN-", "PC-",
                                                           "USER-"};
  if (name.size() > 15) {
    return false;
  }
  for (const std::string_view beginning : kBeginnings) {
    if (!name.starts_with(beginning)) {
      continue;
    }
    const std::string_view made = name.substr(beginning.size());
    return made.size() >= 6 && std::ranges::all_of(made, IsCapitalOrDigit) &&
           std::ranges::any_of(made, IsDigit);
  }
  return false;
}

// "g-DESKTOP-7H2K9QF": the listed name before a computer's.
std::optional<std::string_view> BeforeComputerName(
    std::string_view name, const std::function<bool(std::string_view)>& listed) {
  for (std::size_t dash = name.find('-'); dash != std::string_view::npos;
       dash = name.find('-', dash + 1)) {
    const std::string_view group = name.substr(0, dash);
    if (dash > 0 && IsSetupComputerName(name.substr(dash + 1)) && listed(group)) {
      return group;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> OneStepBack(std::string_view name,
                                            const std::function<bool(std::string_view)>& listed) {
  for (const auto& before : {BeforeBracketNote(name), BeforeSyncMark(name)}) {
    if (before && listed(*before)) {
      return before;
    }
  }
  return BeforeComputerName(name, listed);
}

}  // namespace

std::optional<std::string> ConflictCopyOf(std::string_view name,
                                          const std::function<bool(std::string_view)>& listed) {
  std::optional<std::string_view> group;
  for (int step = 0; step < kDeepestCopy; ++step) {
    const std::optional<std::string_view> before = OneStepBack(group.value_or(name), listed);
    if (!before) {
      break;
    }
    group = before;
  }
  if (!group) {
    return std::nullopt;
  }
  return std::string(*group);
}

}  // namespace tarnwick
