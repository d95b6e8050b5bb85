#include "app/list_appearance_win.h"

#include <windows.h>
#include <commctrl.h>

#include "app/list_layout.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "ui/list_view_win.h"

namespace tarnwick {
namespace {

// Copies the list settings to the main window's two list views and back. At start-up,
// RestoreListLayout puts the stored widths on the lists and the stored colours into the two
// pickers. ApplyListColours then paints the lists from whatever the pickers hold. SaveListLayout
// reads the live widths and picker colours and writes them back in one settings write.
void RestoreWidths(HWND list, const SettingsFile& settings, std::string_view section,
                   std::span<const ColumnSpec> columns) {
  const std::vector<int> widths = ReadColumnWidths(settings, section, columns);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // ReadColumnWidths gives 0 for any width not usable, so such a column keeps the width it was
    // created with.
    if (widths[i] > 0) {
      SetColumnWidth(list, static_cast<int>(i), widths[i]);
    }
  }
}

void SetListColours(HWND list, COLORREF background, COLORREF text) {
  ListView_SetBkColor(list, background);
  // The text background is set to the same colour so item text is not drawn on a different fill.
  ListView_SetTextBkColor(list, background);
  ListView_SetTextColor(list, text);
  // TRUE erases the background, so the new colour shows at once.
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace

void ApplyListColours(MainWindow& window) {
  MainWindowControls& controls = window.controls();
  const COLORREF background = ListBackgroundFor(controls.back_colour.colour());
  const COLORREF text = ListTextFor(controls.text_colour.colour());
  SetListColours(controls.server_list, background, text);
  SetListColours(controls.account_list, background, text);
}

void RestoreListLayout(MainWindow& window) {
  const SettingsFile& settings = window.program().settings;
  MainWindowControls& controls = window.controls();
  RestoreWidths(controls.server_list, settings, kServerListSection, kServerColumns);
  RestoreWidths(controls.account_list, settings, kAccountListSection, kAccountColumns);
  // Only the pickers are set here; the lists take these colours when ApplyListColours reads them
  // back from the pickers.
  const PickerColours colours = ReadPickerColours(settings);
  controls.back_colour.SetColour(colours.background);
  controls.text_colour.SetColour(colours.text);
}

void SaveListLayout(MainWindow& window) {
  const SettingsFile& settings = window.program().settings;
  MainWindowControls& controls = window.controls();
  const std::vector<int> server_widths = ColumnWidths(controls.server_list, kServerColumns.size());
  const std::vector<int> account_widths =
      ColumnWidths(controls.account_list, kAccountColumns.size());
  const ListWidths lists[] = {{kServerListSection, kServerColumns, server_widths},
                              {kAccountListSection, kAccountColumns, account_widths}};
  WriteListLayout(settings, lists,
                  PickerColours{controls.back_colour.colour(), controls.text_colour.colour()});
}

}  // namespace tarnwick
