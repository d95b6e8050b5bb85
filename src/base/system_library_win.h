// A DLL of the system directory loaded at run time, for the system libraries that are not
// among Windows' known DLLs: linked statically, the loader would look for them beside the
// program first, before the program could keep its loads to the system directory. Loaded
// from the system directory only, freed when the object goes away.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace tarnwick {

class SystemLibrary {
 public:
  // file_name: the DLL's file name, without a folder ("bcrypt.dll").
  explicit SystemLibrary(const wchar_t* file_name)
      : module_(LoadLibraryExW(file_name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}

  // The exported function name, typed as its declaration in the system's header (give it
  // as decltype(TheFunction), which does not link the function); nullptr when the library
  // or the function is missing.
  template <typename Function>
  requires std::is_function_v<Function> Function* Find(const char* name) const {
    if (!module_) {
      return nullptr;
    }
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(module_.get(), name)));
  }

 private:
  struct Freer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
  };
  std::unique_ptr<std::remove_pointer_t<HMODULE>, Freer> module_;
};

}  // namespace tarnwick
