/*
 * Builds a byte string that orders like the user's locale with case ignored. LCMapStringEx is
 * called once for the key's size and once to fill a buffer of that size. A text it cannot map
 * keeps its own UTF-8 bytes as its key.
 */
#include "ui/locale_sort_key_win.h"

#include <windows.h>

#include "ui/wide_text_win.h"

namespace tarnwick {

std::string LocaleSortKey(std::string_view utf8) {
  const std::wstring text = Widen(utf8);
  constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, text.c_str(),
                                 static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr, 0);
  if (size <= 0) {
    return std::string(utf8);
  }
  std::string key(static_cast<std::size_t>(size), '\0');
  LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, text.c_str(), static_cast<int>(text.size()),
                reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0);
  return key;
}

}  // namespace tarnwick
