// The data protection functions of the system's crypt32.dll, reached through the library
// loaded from the system directory at run time (see base/system_library_win.h). Each takes
// the arguments of its namesake "Crypt..."; when the library or the function is missing it
// returns FALSE with ERROR_MOD_NOT_FOUND as the last error.
#pragma once

// clang-format off
#include <windows.h>
#include <dpapi.h>
// clang-format on

#include "base/system_library_win.h"

namespace tarnwick::crypt32 {

inline const SystemLibrary& Library() {
  static const SystemLibrary library(L"crypt32.dll");
  return library;
}

inline BOOL Missing() {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return FALSE;
}

inline BOOL ProtectData(DATA_BLOB* in, LPCWSTR description, DATA_BLOB* entropy, PVOID reserved,
                        CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* out) {
  static const auto function = Library().Find<decltype(CryptProtectData)>("CryptProtectData");
  return function ? function(in, description, entropy, reserved, prompt, flags, out) : Missing();
}

inline BOOL UnprotectData(DATA_BLOB* in, LPWSTR* description, DATA_BLOB* entropy, PVOID reserved,
                          CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* out) {
  static const auto function = Library().Find<decltype(CryptUnprotectData)>("CryptUnprotectData");
  return function ? function(in, description, entropy, reserved, prompt, flags, out) : Missing();
}

}  // namespace tarnwick::crypt32
