// The value of a date-time picker as an automation date, and the picture it shows.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string_view>

namespace tarnwick {

// The picture "yyyy-MM-dd" the editors show their dates in.
void ShowDatesAsDays(HWND picker);

// Sets the picker to the date; false, with the picker unchanged, when it cannot show it.
bool SetPickerDate(HWND picker, double date);

// The date of a DTN_DATETIMECHANGE notification; nullopt when the picker was cleared.
std::optional<double> ChangedDate(const NMDATETIMECHANGE& change);

}  // namespace tarnwick
