// The account list 账号管理列表: a virtual list view over the account rows, with the
// expiry colouring of the time cells. Rows show the records of the account document in
// stored or sorted order (see record_list_win.h).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/account_load.h"
#include "accounts/account_rows.h"
#include "base/local_clock.h"
#include "store/account_document.h"
#include "ui/record_list_win.h"

namespace tarnwick {

class AccountListView final : public RecordList {
 public:
  // documents: the account half is loaded by Fill; clock: "today" of the expiry marking;
  // data_key: deciphers the passwords shown in clear.
  AccountListView(AccountDocument& documents, const Clock& clock, const std::string& data_key);
  AccountListView(const AccountListView&) = delete;
  AccountListView& operator=(const AccountListView&) = delete;

  bool Create(HWND parent, int id, UINT dpi);

  // Loads the account file into the account document and rebuilds every row, the
  // colours and the counts; what the load found in the file.
  // place: the first row at the top, or the rows in view kept where there are as many.
  RegisterLoad Fill(RowPlace place = RowPlace::kFirstAtTop);
  // Shows accounts loaded apart (see account_load.h) as Fill would; what the load found.
  RegisterLoad Show(LoadedAccounts loaded);
  // After a save of the account document: shows its accounts as Fill would after reading
  // the account file back, from the document, which holds exactly what the save wrote
  // (a reload would find the file as loaded: kLoaded). The rows in view stay in view.
  RegisterLoad ShowSaved();
  const ExpiryCounts& counts() const { return rows_.counts; }
  // Accounts and passwords in clear or masked.
  void SetPlainDisplay(bool plain);

  // Counts the fills.
  std::uint64_t fill_generation() const { return fill_generation_; }

 private:
  void Empty();
  void ShowRows(AccountRows rows, RowPlace place);
  std::string RecordCellText(std::size_t record, int column) const override;
  std::optional<CellColour> RecordColour(std::size_t record) const override;
  std::vector<SortKey> SortKeys(int column) const override;

  AccountDocument& documents_;
  const Clock& clock_;
  const std::string& data_key_;
  AccountRows rows_;
  std::uint64_t fill_generation_ = 0;
  bool plain_ = false;
};

}  // namespace tarnwick
