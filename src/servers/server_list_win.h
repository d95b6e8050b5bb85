// The server list 远程桌面列表: a virtual list view over the rows of the loaded group.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace tarnwick {

class MainWindow;

// Reloads the selected group's file and rebuilds every row, the colours and the counts.
void FillServerList(MainWindow& window);
// The "明" check box: masks or shows addresses and ports of the servers and accounts.
void TogglePlainDisplay(MainWindow& window);
void ServerListDisplayInfo(MainWindow& window, NMLVDISPINFOW& info);
// "服务器菜单" with the items of a selected row enabled only when a row is selected.
HMENU PrepareServerMenu(MainWindow& window);
void ShowServerMenu(MainWindow& window);
// The row icons: offline and online.
void SetUpServerList(MainWindow& window);

}  // namespace tarnwick
