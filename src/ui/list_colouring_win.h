// Per-cell colours of a report list view. The list's parent hands the list's custom-draw
// notifications to PaintCell, which paints every cell of the list either in the colours
// stored for that cell or in the list's own colours, so a coloured cell never spills into
// its neighbours. The parent calls it from its own window procedure: a subclass of the
// parent would cost a window-property lookup for every message the parent gets, and a
// list paint sends the parent one notification per cell.
#pragma once

#include <windows.h>

#include "ui/cell_colours.h"

namespace tarnwick {

class ListColouring {
 public:
  ListColouring() = default;
  ListColouring(const ListColouring&) = delete;
  ListColouring& operator=(const ListColouring&) = delete;

  // The list whose cells are painted; its colours are taken as the ones for cells without
  // colours of their own.
  void AttachList(HWND list);
  // The list's own text and background colours, after they were changed.
  void SetListColours(COLORREF text, COLORREF background);

  // Colours the cells of one column: rows[i] gives the colour of row i, if any. The list
  // is redrawn once, not per cell.
  template <typename Rows, typename ColourOf>
  void SetColumnColours(const Rows& rows, int column, ColourOf colour_of) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (const auto colour = colour_of(rows[row])) {
        colours_.Set(static_cast<int>(row), column, *colour);
      }
    }
    RedrawList();
  }
  void ClearCellColours();

  // Answers a notification of the list: true, with the window procedure's result, when it
  // was a custom-draw notification this object paints.
  bool PaintCell(NMHDR& header, LRESULT& result) const;

 private:
  void RedrawList() const;

  HWND list_ = nullptr;
  COLORREF list_text_ = 0;
  COLORREF list_background_ = 0;
  CellColours colours_;
};

}  // namespace tarnwick
