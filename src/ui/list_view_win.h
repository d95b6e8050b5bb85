// Small helpers for report-style list views.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/list_columns.h"

namespace tarnwick {

// A virtual (owner-data) report list with full-row selection; its texts come from the
// parent's LVN_GETDISPINFO.
HWND CreateReportList(HWND parent, int id, std::span<const ColumnSpec> columns, UINT dpi);

// Gives a virtual list its new row count and leaves no row selected.
void ResetRows(HWND list, std::size_t count);

// Answers LVN_GETDISPINFO with a cell text.
void ProvideCellText(NMLVDISPINFOW& info, std::string_view utf8);

std::vector<int> ColumnWidths(HWND list, std::size_t count);
void SetColumnWidth(HWND list, int column, int width);
int SelectedRow(HWND list);

// Enables the items that act on a selected row when the list has one, greys them
// otherwise, and returns the menu.
HMENU EnableForSelection(HMENU menu, HWND list, std::span<const UINT> row_items);
// Pops the menu up at the mouse pointer; its commands go to owner.
void PopUpAtPointer(HMENU menu, HWND owner);
std::wstring CellText(HWND list, int row, int column);

}  // namespace tarnwick
