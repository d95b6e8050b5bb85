#include "connect/profile_password_win.h"

#include <windows.h>

#include <dpapi.h>

#include <algorithm>
#include <array>
#include <memory>

#include "base/secure_wipe.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

struct LocalFreeDeleter {
  void operator()(BYTE* data) const { LocalFree(data); }
};
using LocalBytes = std::unique_ptr<BYTE, LocalFreeDeleter>;

std::string HexText(const BYTE* data, DWORD size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * std::size_t{size} + 1);
  for (DWORD i = 0; i < size; ++i) {
    text += kDigits[data[i] >> 4];
    text += kDigits[data[i] & 0x0F];
  }
  return text;
}

}  // namespace

std::vector<unsigned char> ToUtf16(std::string_view utf8) {
  std::wstring wide = Widen(utf8.substr(0, utf8.find('\0')));
  const WipeOnExit wipe(wide);
  if (wide.empty()) {
    return {};
  }
  std::vector<unsigned char> bytes;
  bytes.reserve(2 * (wide.size() + 1));
  for (const wchar_t unit : wide) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>((unit >> 8) & 0xFF));
  }
  bytes.insert(bytes.end(), 2, 0);
  return bytes;
}

std::string ProtectProfilePassword(std::string_view password) {
  // The password in the clear is wiped as soon as it is enciphered.
  std::array<BYTE, kProfilePasswordBlockSize> block{};
  const WipeOnExit wipe_block(block);
  std::vector<unsigned char> wide = ToUtf16(password);
  const WipeOnExit wipe_wide(wide);
  std::copy_n(wide.begin(), std::min(wide.size(), block.size()), block.begin());

  DATA_BLOB plain{static_cast<DWORD>(block.size()), block.data()};
  DATA_BLOB protected_blob{};
  if (!CryptProtectData(&plain, L"psw", nullptr, nullptr, nullptr, 0, &protected_blob)) {
    return "0";
  }
  const LocalBytes owner(protected_blob.pbData);
  return HexText(protected_blob.pbData, protected_blob.cbData) + "0";
}

}  // namespace tarnwick
