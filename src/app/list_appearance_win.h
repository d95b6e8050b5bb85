// Colours and column widths of the two lists: applied from the colour pickers, restored
// at start-up and saved when the main window closes.
#pragma once

namespace tarnwick {

class MainWindow;

void ApplyListColours(MainWindow& window);
void RestoreListLayout(MainWindow& window);
void SaveListLayout(MainWindow& window);

}  // namespace tarnwick
