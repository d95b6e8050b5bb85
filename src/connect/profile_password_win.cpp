/*
 * Converts a password to UTF-16 bytes, protects it through crypt32 for the current user and
 * hex-encodes the result; the way back parses the hex and unprotects it. Each clear-text buffer is
 * wiped when it goes out of scope.
 */
#include "connect/profile_password_win.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>

#include "base/secure_wipe.h"
#include "store/crypt32_win.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

// Output buffers from crypt32 are owned through this deleter and released with LocalFree.
struct LocalFreeDeleter {
  void operator()(BYTE* data) const { LocalFree(data); }
};
using LocalBytes = std::unique_ptr<BYTE, LocalFreeDeleter>;

std::string HexText(const BYTE* data, DWORD size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Two digits per byte, plus one for the "0" the caller appends: byte 0x3C becomes "3C".
  text.reserve(2 * std::size_t{size} + 1);
  for (DWORD i = 0; i < size; ++i) {
    text += kDigits[data[i] >> 4];
    text += kDigits[data[i] & 0x0F];
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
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
  // Each 16-bit unit goes low byte first, so "é" gives E9 00, followed by the 00 00 terminator.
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
  // block starts zeroed, so a short password leaves zeros after its terminator, and a long one is
  // cut at 512 bytes.
  std::copy_n(wide.begin(), std::min(wide.size(), block.size()), block.begin());

  DATA_BLOB plain{static_cast<DWORD>(block.size()), block.data()};
  DATA_BLOB protected_blob{};
  if (!crypt32::ProtectData(&plain, L"psw", nullptr, nullptr, nullptr, 0, &protected_blob)) {
    return "0";
  }
  const LocalBytes owner(protected_blob.pbData);
  return HexText(protected_blob.pbData, protected_blob.cbData) + "0";
}

std::optional<std::string> UnprotectProfilePassword(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  // Stepping only while i + 1 is in range ignores an odd last digit, such as the "0" that
  // ProtectProfilePassword appends.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return UnprotectUserPassword(bytes);
}

std::optional<std::string> UnprotectUserPassword(std::string_view protected_bytes) {
  // The bytes are copied because DATA_BLOB points to writable memory; an empty input fails before
  // the service is called.
  std::vector<BYTE> bytes(protected_bytes.begin(), protected_bytes.end());
  DATA_BLOB protected_blob{static_cast<DWORD>(bytes.size()), bytes.data()};
  DATA_BLOB plain{};
  if (bytes.empty() || !crypt32::UnprotectData(&protected_blob, nullptr, nullptr, nullptr, nullptr,
                                               CRYPTPROTECT_UI_FORBIDDEN, &plain)) {
    return std::nullopt;
  }
  const LocalBytes owner(plain.pbData);
  // An odd trailing byte is dropped, and the view through c_str() stops at the first NUL, so the
  // block's zero padding never reaches the result.
  std::wstring wide(plain.cbData / sizeof(wchar_t), L'\0');
  std::copy_n(plain.pbData, wide.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(wide.data()));
  const WipeOnExit wipe_wide(wide);
  SecureWipe(plain.pbData, plain.cbData);
  return Narrow(std::wstring_view(wide.c_str()));
}

}  // namespace tarnwick
