// The account list 账号管理列表: a virtual list view over the account rows.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace tarnwick {

class MainWindow;

// Reloads the account file and rebuilds every row, the colours and the counts.
void FillAccountList(MainWindow& window);
// The account side of the "明" check box.
void ApplyAccountMask(MainWindow& window);
void AccountListDisplayInfo(MainWindow& window, NMLVDISPINFOW& info);
// "账号菜单" with "修改账号" and "删除账号" enabled only when a row is selected.
HMENU PrepareAccountMenu(MainWindow& window);
void ShowAccountMenu(MainWindow& window);

}  // namespace tarnwick
