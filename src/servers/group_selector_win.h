// The group selector 分组选择框 and the "新建分组" button.
#pragma once

#include <string>

namespace tarnwick {

class MainWindow;

// Lists the group files of the program directory and selects the first.
void FillGroupSelector(MainWindow& window);
// The text of the selected group, empty when none is selected.
std::string SelectedGroup(MainWindow& window);
// Asks for a name, checks it and creates the empty group file.
void CreateGroup(MainWindow& window);

}  // namespace tarnwick
