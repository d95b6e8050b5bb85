/*
 * Checks that ProgramFolderObjectName maps many spellings of one folder to the same object name: a
 * trailing separator, either letter case, dot segments, the 8.3 short form and a path relative to
 * the current directory. Neighbouring folders must get different names. Cased and ShortPath build
 * the spellings.
 */
#include "app/single_instance_win.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"

namespace tarnwick {
namespace {

std::wstring Cased(std::wstring text, bool upper) {
  // Characters without a case mapping, such as the Chinese ones, pass through unchanged.
  std::ranges::transform(text, text.begin(), [upper](wchar_t c) {
    return static_cast<wchar_t>(upper ? std::towupper(c) : std::towlower(c));
  });
  return text;
}

std::wstring ShortPath(const std::filesystem::path& path) {
  std::wstring buffer(MAX_PATH, L'\0');
  const DWORD length =
      GetShortPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  // GetShortPathNameW returns the length without the terminator on success, a larger required size
  // if the buffer is too small, and 0 on failure; the last two both give an empty string.
  buffer.resize(length < buffer.size() ? length : 0);
  return buffer;
}

TEST(ProgramFolderNameTest, EverySpellingOfAFolderGivesItsOneName) {
  ScratchDirectory scratch;
  const std::filesystem::path folder = scratch.path() / L"Program Folder 程序";
  std::filesystem::create_directories(folder / L"sub");
  const std::wstring name = ProgramFolderObjectName(folder);
  ASSERT_TRUE(name.starts_with(L"Local\\Tarnwick-")) << name.size();
  // Starting at index 6 skips the backslash at index 5 in Local\; none of these characters may
  // follow it.
  EXPECT_EQ(name.find_first_of(L"\\/:", 6), std::wstring::npos) << "a valid object name";

  std::vector<std::wstring> spellings = {
      folder.wstring() + L"\\",       Cased(folder.wstring(), true),
      Cased(folder.wstring(), false), (folder / L"sub" / L"..").wstring(),
      (folder / L".").wstring(),
  };
  // Short names can be absent on a volume, which gives an empty string; that spelling is then left
  // out.
  if (const std::wstring short_path = ShortPath(folder); !short_path.empty()) {
    spellings.push_back(short_path);
  }
  for (const std::wstring& spelling : spellings) {
    EXPECT_EQ(ProgramFolderObjectName(spelling), name) << spellings.size();
  }
  const std::filesystem::path before = std::filesystem::current_path();
  // A bare folder name is resolved against scratch from here; the previous directory is restored
  // right after.
  std::filesystem::current_path(scratch.path());
  EXPECT_EQ(ProgramFolderObjectName(L"Program Folder 程序"), name) << "relative to the current";
  std::filesystem::current_path(before);

  // A name prefix of the folder, a subfolder and the parent must each give a different name.
  for (const std::filesystem::path& other :
       {scratch.path() / L"Program Folder", folder / L"sub", scratch.path()}) {
    EXPECT_NE(ProgramFolderObjectName(other), name);
  }
}

}  // namespace
}  // namespace tarnwick
