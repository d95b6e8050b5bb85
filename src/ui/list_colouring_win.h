// Per-cell colours of a report list view. The object subclasses the list's parent window
// (the window that receives the list's custom-draw notifications) and paints every cell
// of its list either in the colours stored for that cell or in the list's own colours,
// so a coloured cell never spills into its neighbours.
#pragma once

#include <windows.h>

#include "ui/cell_colours.h"

namespace tarnwick {

class ListColouring {
 public:
  ListColouring() = default;
  ListColouring(const ListColouring&) = delete;
  ListColouring& operator=(const ListColouring&) = delete;
  ~ListColouring();

  void AttachList(HWND parent, HWND list);
  // Installs the subclass on the parent. Objects on one parent may be hooked and unhooked
  // in any order: the system keeps the chain. The subclass goes with the parent window.
  void HookParent();
  void UnhookParent();

  void SetCellColour(int row, int column, Colour text, Colour background);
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

 private:
  static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);
  bool PaintCell(LPARAM lparam, LRESULT& result) const;
  void RedrawList() const;

  HWND parent_ = nullptr;
  HWND list_ = nullptr;
  bool hooked_ = false;
  CellColours colours_;
};

}  // namespace tarnwick
