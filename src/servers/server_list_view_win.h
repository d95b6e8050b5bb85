// The server list 远程桌面列表: a virtual list view over the rows of the loaded group,
// with the expiry colouring of the time cells and the probe results of each row. Rows
// show the records of the server document in stored or sorted order (see
// record_list_win.h).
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
#include "ui/record_list_win.h"

namespace tarnwick {

// Shown in the empty area of a list without servers: how to add the first.
inline constexpr std::string_view kEmptyServerListHint = "右键或按 Insert 添加服务器";

class ServerListView final : public RecordList {
 public:
  // documents: the server half is loaded by Fill; clock: "today" of the expiry marking.
  ServerListView(AccountDocument& documents, const Clock& clock);
  ServerListView(const ServerListView&) = delete;
  ServerListView& operator=(const ServerListView&) = delete;

  // Creates the list and its row icons (offline, online) at the given DPI.
  bool Create(HWND parent, int id, UINT dpi);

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
  // Addresses and ports in clear or masked.
  void SetPlainDisplay(bool plain);

  // The window moved to a screen of another DPI: columns and row icons follow.
  void SetDpi(UINT dpi) override;

  // Counts the fills: a probe result carries the fill it was started from and is dropped
  // when the list has been filled again since.
  std::uint64_t fill_generation() const { return fill_generation_; }
  // Every row as a probe target.
  std::vector<ProbeTarget> ProbeTargets() const;
  // Shows probe results in their rows, each unless the list was filled again since its
  // probe started, and redraws the rows in view among them. The rows keep their place
  // in a sorted list until it is sorted or filled again: rows moving under the pointer
  // would make the user pick the wrong server.
  void ShowProbeResults(std::span<const ProbeDelivery> deliveries);

 private:
  void Empty();
  void ShowRows(ServerRows rows, RowPlace place);
  // Stores a probe result in its row; false when it is dropped.
  bool StoreProbeResult(const ProbeDelivery& delivery);
  void LoadIcons(UINT dpi);
  std::string RecordCellText(std::size_t record, int column) const override;
  std::optional<CellColour> RecordColour(std::size_t record) const override;
  std::vector<SortKey> SortKeys(int column) const override;
  void ProvideRowExtras(NMLVDISPINFOW& info, std::size_t record) const override;

  AccountDocument& documents_;
  const Clock& clock_;
  UniqueImageList icons_;
  ServerRows rows_;
  std::uint64_t fill_generation_ = 0;
  bool plain_ = false;
};

}  // namespace tarnwick
