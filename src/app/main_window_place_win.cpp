// The place kept in the lists: after a list is filled anew (a change saved, a refresh, a
// file changed outside) the same record stays selected where it still is, the rows in
// view stay in view, a record added is selected and shown, and after a delete the row
// after the rows deleted is selected (see RowAfterDelete).
#include <windows.h>

#include <algorithm>
#include <vector>

#include "app/list_place.h"
#include "app/main_window_win.h"
#include "app/program.h"
#include "store/record_key.h"
#include "ui/list_scroll_win.h"

namespace tarnwick {
namespace {

template <typename ListView>
ListPlace PlaceOf(const ListView& list, const JsonDocument& document,
                  std::span<const std::string_view> members, Refill refill) {
  ListPlace place;
  place.refill = refill;
  place.top_row = FirstRowInView(list.hwnd());
  place.top = KeyOfRecord(document, list.RecordOfRow(place.top_row), members);
  if (const int row = list.SelectedIndex(); row >= 0) {
    place.selected = KeyOfRecord(document, static_cast<std::size_t>(row), members);
  }
  return place;
}

// The place once the records deleted (ascending) are gone.
template <typename ListView>
ListPlace DeletePlace(const ListView& list, const JsonDocument& document,
                      std::span<const std::string_view> members,
                      std::span<const std::size_t> deleted) {
  ListPlace place = PlaceOf(list, document, members, Refill::kChanged);
  std::vector<std::size_t> rows;
  rows.reserve(deleted.size());
  for (const std::size_t record : deleted) {
    rows.push_back(static_cast<std::size_t>(list.RowOfRecord(record)));
  }
  std::ranges::sort(rows);
  const std::optional<std::size_t> kept = RowAfterDelete(rows, list.RowCount());
  place.selected = KeyAfterDelete(
      document,
      kept ? std::optional<std::size_t>(list.RecordOfRow(static_cast<int>(*kept))) : std::nullopt,
      deleted, members);
  return place;
}

template <typename ListView>
void Restore(ListView& list, const ListPlace& place, const JsonDocument& document,
             std::span<const std::string_view> members) {
  // Scrolling and selecting would each paint the list at once under Wine.
  const ReportList::RedrawHold hold = list.HoldRedraw();
  const std::optional<std::size_t> top = TopRecord(place, document, members);
  ScrollRowToTop(list.hwnd(), top ? list.RowOfRecord(*top) : place.top_row);
  if (const std::optional<std::size_t> row = RowToSelect(place, document, members)) {
    list.SelectAndShow(static_cast<int>(*row));
  }
}

}  // namespace

ListPlace MainWindow::ServerPlace(Refill refill) const {
  return PlaceOf(server_list_, program_.documents.servers(), kServerKeyMembers, refill);
}

ListPlace MainWindow::AccountPlace(Refill refill) const {
  return PlaceOf(account_list_, program_.documents.accounts(), kAccountKeyMembers, refill);
}

ListPlace MainWindow::ServerDeletePlace(std::span<const std::size_t> deleted) const {
  return DeletePlace(server_list_, program_.documents.servers(), kServerKeyMembers, deleted);
}

ListPlace MainWindow::AccountDeletePlace(std::span<const std::size_t> deleted) const {
  return DeletePlace(account_list_, program_.documents.accounts(), kAccountKeyMembers, deleted);
}

void MainWindow::RestoreServerPlace(const ListPlace& place) {
  Restore(server_list_, place, program_.documents.servers(), kServerKeyMembers);
}

void MainWindow::RestoreAccountPlace(const ListPlace& place) {
  Restore(account_list_, place, program_.documents.accounts(), kAccountKeyMembers);
}

// "刷新列表": the group read anew, the place kept.
void MainWindow::RefreshServerList() {
  const ListPlace place = ServerPlace(Refill::kReadAgain);
  FillServerList(RowPlace::kKept);
  RestoreServerPlace(place);
}

}  // namespace tarnwick
