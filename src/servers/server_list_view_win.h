// The server list 远程桌面列表: a virtual list view over the rows of the loaded group,
// with the expiry colouring of the time cells and the probe results of each row. Row r
// is record r of the server document.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_clock.h"
#include "monitor/probe_inbox.h"
#include "monitor/probe_row.h"
#include "servers/server_load.h"
#include "servers/server_rows.h"
#include "store/account_document.h"
#include "ui/gdi_win.h"
#include "ui/list_view_win.h"

namespace tarnwick {

// Shown in the empty area of a list without servers: how to add the first.
inline constexpr std::string_view kEmptyServerListHint = "右键或按 Insert 添加服务器";

class ServerListView {
 public:
  // documents: the server half is loaded by Fill; clock: "today" of the expiry marking.
  ServerListView(AccountDocument& documents, const Clock& clock);
  ServerListView(const ServerListView&) = delete;
  ServerListView& operator=(const ServerListView&) = delete;

  // Creates the list and its row icons (offline, online) at the given DPI.
  bool Create(HWND parent, int id, UINT dpi);
  HWND hwnd() const { return list_.hwnd(); }

  // Loads the group's file into the server document and rebuilds every row, the colours
  // and the counts; what the load found in the file. An empty group name empties the
  // list and loads nothing; nullopt then.
  // place: the first row at the top, or the rows in view kept where there are as many.
  std::optional<RegisterLoad> Fill(std::string_view group, RowPlace place = RowPlace::kFirstAtTop);
  // Shows servers loaded apart (see server_load.h) as Fill would; what the load found.
  RegisterLoad Show(LoadedServers loaded);
  // After a save of the server document: shows its servers as Fill would after reading
  // the group file back, from the document, which holds exactly what the save wrote
  // (a reload would find the file as loaded: kLoaded). The rows in view stay in view.
  RegisterLoad ShowSaved();
  const ExpiryCounts& counts() const { return rows_.counts; }
  std::size_t RowCount() const { return rows_.rows.size(); }
  // The text a cell shows.
  std::string CellText(int row, int column) const;
  // Addresses and ports in clear or masked.
  void SetPlainDisplay(bool plain);

  int SelectedIndex() const { return list_.SelectedIndex(); }
  void SelectAndShow(int row) { list_.SelectAndShow(row); }
  void ApplyColours(COLORREF background, COLORREF text) { list_.ApplyColours(background, text); }
  // Column widths in pixels at 96 DPI.
  std::vector<int> DesignColumnWidths() const { return list_.DesignColumnWidths(); }
  void SetDesignColumnWidth(int column, int width) { list_.SetDesignColumnWidth(column, width); }

  // The window moved to a screen of another DPI: columns and row icons follow.
  void SetDpi(UINT dpi);

  // The list's notifications to its parent; true when handled, with the parent's result.
  bool OnNotify(NMHDR& header, LRESULT& result);

  // Counts the fills: a probe result carries the fill it was started from and is dropped
  // when the list has been filled again since.
  std::uint64_t fill_generation() const { return fill_generation_; }
  // Every row as a probe target.
  std::vector<ProbeTarget> ProbeTargets() const;
  // Shows probe results in their rows, each unless the list was filled again since its
  // probe started, and redraws the rows in view among them.
  void ShowProbeResults(std::span<const ProbeDelivery> deliveries);

 private:
  void Empty();
  void ShowRows(ServerRows rows, RowPlace place);
  // Stores a probe result in its row; false when it is dropped.
  bool StoreProbeResult(const ProbeDelivery& delivery);
  void ProvideDisplayInfo(NMLVDISPINFOW& info) const;
  void LoadIcons(UINT dpi);

  AccountDocument& documents_;
  const Clock& clock_;
  ReportList list_;
  UniqueImageList icons_;
  ServerRows rows_;
  std::uint64_t fill_generation_ = 0;
  bool plain_ = false;
};

}  // namespace tarnwick
