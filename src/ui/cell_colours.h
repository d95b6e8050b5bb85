// Colours of single cells of a list, keyed by (row, column). Colours are Windows colour
// values 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace tarnwick {

using Colour = std::uint32_t;

struct CellColour {
  Colour text = 0;
  Colour background = 0;
  friend bool operator==(const CellColour&, const CellColour&) = default;
};

class CellColours {
 public:
  // Setting a cell a second time replaces its colours.
  void Set(int row, int column, CellColour colour) { cells_[{row, column}] = colour; }
  void Clear() { cells_.clear(); }
  bool Empty() const { return cells_.empty(); }
  std::optional<CellColour> Find(int row, int column) const {
    const auto found = cells_.find({row, column});
    if (found == cells_.end()) {
      return std::nullopt;
    }
    return found->second;
  }

 private:
  std::map<std::pair<int, int>, CellColour> cells_;
};

}  // namespace tarnwick
