/*
 * ServerListView shows the servers of one group in a virtual list, keeping per-row expiry marks
 * and probe results in rows_ while every other cell is read from the server half of the
 * AccountDocument by record index. Fill loads a group through LoadServers, Show takes rows loaded
 * apart, and ShowSaved rebuilds from the document as saved; each of these hands its rows to
 * ShowRows. ShowRows empties the old rows, advances fill_generation_ and gives RecordList the new
 * count. The list then calls back for cells, colours, sort keys and row icons through the
 * overrides. Probe results carry the generation of their fill, so results that arrive after a
 * refill are dropped.
 */
#include "servers/server_list_view_win.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "monitor/expiry_cells.h"
#include "servers/server_columns.h"
#include "servers/server_resources.h"
#include "servers/server_sort.h"
#include "ui/locale_sort_key_win.h"

namespace tarnwick {

ServerListView::ServerListView(AccountDocument& documents, const Clock& clock)
    : RecordList(kServerTimeColumn), documents_(documents), clock_(clock) {}

bool ServerListView::Create(HWND parent, int id, UINT dpi) {
  if (!CreateList(parent, id, kServerColumns, dpi)) {
    return false;
  }
  list().SetEmptyText(kEmptyServerListHint);
  // The icons are loaded only after CreateList succeeds, because LoadIcons sets them on hwnd().
  LoadIcons(dpi);
  return true;
}

void ServerListView::SetDpi(UINT dpi) {
  // The base class moves the columns to the new DPI first; the icons are then rebuilt at the
  // small-icon size of that DPI.
  RecordList::SetDpi(dpi);
  LoadIcons(dpi);
}

// The offline and online icons at the small-icon size of the DPI.
void ServerListView::LoadIcons(UINT dpi) {
  const int size = GetSystemMetricsForDpi(SM_CXSMICON, dpi);
  // The list is made for exactly two images, and their indexes are the values of ProbeIcon:
  // IDI_OFFLINE is added first and becomes index 0 (kOffline), and IDI_ONLINE becomes index 1
  // (kOnline).
  UniqueImageList icons(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0));
  for (int icon_id : {IDI_OFFLINE, IDI_ONLINE}) {
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(icon_id),
                                               IMAGE_ICON, size, size, 0));
    ImageList_AddIcon(icons.get(), icon);
    // The image list keeps its own copy of the icon, so the loaded handle can be destroyed
    // straight away.
    DestroyIcon(icon);
  }
  ListView_SetImageList(hwnd(), icons.get(), LVSIL_SMALL);
  // The control is given the new image list before icons_ takes it over.
  icons_ = std::move(icons);
}

std::optional<RegisterLoad> ServerListView::Fill(std::string_view group, RowPlace place) {
  // Empty runs even for an empty group name, so that probes of the previous group are dropped and
  // its colours are cleared.
  Empty();
  if (group.empty()) {
    // No group: the records are cleared and the server document is not touched, so Fill("")
    // returns nullopt.
    ClearRecords();
    return std::nullopt;
  }
  LoadedServers loaded = LoadServers(documents_, group, clock_);
  ShowRows(std::move(loaded.rows), place);
  return loaded.load;
}

RegisterLoad ServerListView::Show(LoadedServers loaded) {
  ShowRows(std::move(loaded.rows), RowPlace::kFirstAtTop);
  return loaded.load;
}

RegisterLoad ServerListView::ShowSaved() {
  // The document already holds what the save wrote, so the result is kLoaded without reading the
  // file, and kKept leaves the rows in view where they were.
  ShowRows(BuildServerRows(documents_.servers(), clock_), RowPlace::kKept);
  return RegisterLoad::kLoaded;
}

void ServerListView::ShowRows(ServerRows rows, RowPlace place) {
  // Emptying first raises the generation and clears the colours before rows_ and the count change
  // together.
  Empty();
  rows_ = std::move(rows);
  ShowRecords(rows_.rows.size(), place);
}

// No rows or colours of the list's own while the document is replaced, and a new fill:
// results of probes started before are dropped. The control keeps its count until the
// new rows are shown (see ReportList::ShowRows).
void ServerListView::Empty() {
  ClearColours();
  rows_ = ServerRows{};
  ++fill_generation_;
}

std::string ServerListView::RecordCellText(std::size_t record, int column) const {
  return ServerCellText(documents_.servers(), rows_, record, column, plain_);
}

std::optional<CellColour> ServerListView::RecordColour(std::size_t record) const {
  // The control may still hold the old count after Empty, so records past rows_ get no colour.
  return record < rows_.rows.size() ? ExpiryCellColour(rows_.rows[record].state) : std::nullopt;
}

std::vector<SortKey> ServerListView::SortKeys(int column) const {
  return ServerSortKeys(documents_.servers(), rows_, column, LocaleSortKey);
}

void ServerListView::SetPlainDisplay(bool plain) {
  plain_ = plain;
  list().RedrawAll();
}

void ServerListView::ProvideRowExtras(NMLVDISPINFOW& info, std::size_t record) const {
  if ((info.item.mask & LVIF_IMAGE) != 0 && info.item.iSubItem == 0 && record < rows_.rows.size()) {
    const ProbeIcon icon = rows_.rows[record].icon;
    // kOffline and kOnline are used directly as image indexes; kNone becomes I_IMAGENONE, so a row
    // shows no icon before its first probe.
    info.item.iImage = icon == ProbeIcon::kNone ? I_IMAGENONE : static_cast<int>(icon);
  }
}

std::vector<ProbeTarget> ServerListView::ProbeTargets() const {
  return ServerProbeTargets(documents_.servers(), rows_);
}

bool ServerListView::StoreProbeResult(const ProbeDelivery& delivery) {
  const ProbeCells& cells = delivery.cells;
  // A result is dropped if it belongs to an earlier fill or names a record outside rows_.
  if (delivery.fill_generation != fill_generation_ || cells.row < 0 ||
      static_cast<std::size_t>(cells.row) >= rows_.rows.size()) {
    return false;
  }
  ServerRow& target = rows_.rows[static_cast<std::size_t>(cells.row)];
  target.latency = cells.latency;
  target.status = cells.status;
  // Only image 1 counts as online; every other image value is stored as offline.
  target.icon = cells.image == 1 ? ProbeIcon::kOnline : ProbeIcon::kOffline;
  return true;
}

// The rows in view are found once for all results: asking the list costs calls to the
// window system, and most rows of a long list are out of view.
void ServerListView::ShowProbeResults(std::span<const ProbeDelivery> deliveries) {
  if (deliveries.empty()) {
    return;
  }
  const RowSpan in_view = list().RowsInView();
  // An empty span: first is above every row and last is below every row.
  RowSpan changed{std::numeric_limits<int>::max(), -1};
  for (const ProbeDelivery& delivery : deliveries) {
    // cells.row is a record index, and RowOfRecord gives the row it shows on in the current order.
    // A negative record is clamped to 0 only so the cast cannot wrap; StoreProbeResult still
    // rejects it.
    const int row = RowOfRecord(static_cast<std::size_t>(std::max(delivery.cells.row, 0)));
    if (StoreProbeResult(delivery) && row >= in_view.first && row <= in_view.last) {
      changed = {std::min(changed.first, row), std::max(changed.last, row)};
    }
  }
  // If results land on rows 5 and 9 in view, rows 5 through 9 are redrawn in one call. If no
  // stored result falls in view, nothing is redrawn.
  if (changed.last >= 0) {
    list().RedrawRows(changed);
  }
}

}  // namespace tarnwick
