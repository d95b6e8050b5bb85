// The place kept in the lists: after a list is filled anew (a change saved, a refresh, a
// file changed outside) the same record stays selected where it still is, the rows in
// view stay in view, a record added is selected and shown, and after a delete the row
// that took its place is selected.
#include <windows.h>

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

template <typename ListView>
void Restore(ListView& list, const ListPlace& place, const JsonDocument& document,
             std::span<const std::string_view> members) {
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
