// Colours, column widths and sorts of the two lists: applied from the colour pickers, restored
// at start-up and saved, with the window's placement, when the main window closes. Widths are kept
// in pixels at 96 DPI, so at 96 DPI they are the pixels on the screen.
#include <vector>

#include "accounts/account_columns.h"
#include "app/list_layout.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "servers/server_columns.h"

namespace tarnwick {
namespace {

template <typename ListView>
void RestoreWidths(ListView& list, const SettingsFile& settings, std::string_view section,
                   std::span<const ListColumn> columns) {
  const std::vector<int> widths = ReadColumnWidths(settings, section, columns);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] > 0) {
      list.SetDesignColumnWidth(static_cast<int>(i), widths[i]);
    }
  }
}

}  // namespace

void MainWindow::ApplyListColours() {
  const COLORREF background = ListBackgroundFor(back_colour_.colour());
  const COLORREF text = ListTextFor(text_colour_.colour());
  server_list_.ApplyColours(background, text);
  account_list_.ApplyColours(background, text);
}

void MainWindow::RestoreListLayout() {
  const SettingsFile& settings = program_.settings;
  RestoreWidths(server_list_, settings, kServerListSection, kServerColumns);
  RestoreWidths(account_list_, settings, kAccountListSection, kAccountColumns);
  server_list_.SetSort(ReadListSort(settings, kServerListSection, kServerColumns));
  account_list_.SetSort(ReadListSort(settings, kAccountListSection, kAccountColumns));
  const PickerColours colours = ReadPickerColours(settings);
  back_colour_.SetColour(colours.background);
  text_colour_.SetColour(colours.text);
}

void MainWindow::SaveListLayout() {
  const std::vector<int> server_widths = server_list_.DesignColumnWidths();
  const std::vector<int> account_widths = account_list_.DesignColumnWidths();
  const ListWidths lists[] = {
      {kServerListSection, kServerColumns, server_widths, server_list_.sort()},
      {kAccountListSection, kAccountColumns, account_widths, account_list_.sort()}};
  WriteListLayout(program_.settings, lists,
                  PickerColours{back_colour_.colour(), text_colour_.colour()}, CurrentPlacement());
}

}  // namespace tarnwick
