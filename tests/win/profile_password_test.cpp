/*
 * Tests ToUtf16's byte layout, ProtectProfilePassword's hexadecimal output, and
 * UnprotectProfilePassword's round trip and its refusals. Unprotect decodes the hex text and calls
 * CryptUnprotectData on its own. The protected block is therefore checked against ToUtf16
 * zero-padded to kProfilePasswordBlockSize, independently of the code under test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <dpapi.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "connect/profile_password_win.h"

namespace tarnwick {
namespace {

// Lets expected bytes be written as int literals.
std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
  return std::vector<unsigned char>(values.begin(), values.end());
}

TEST(ToUtf16, GivesLittleEndianUnitsWithTerminator) {
  EXPECT_EQ(ToUtf16("abc"), Bytes({0x61, 0, 0x62, 0, 0x63, 0, 0, 0}));
  // One BMP character gives one little-endian unit followed by the two-byte terminator.
  EXPECT_EQ(ToUtf16("密"), Bytes({0xC6, 0x5B, 0, 0}));
  // A four-byte UTF-8 sequence becomes a surrogate pair, high unit first.
  EXPECT_EQ(ToUtf16("\xF0\x9F\x98\x80"), Bytes({0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
  // Conversion stops at the embedded NUL, so cd never appears.
  EXPECT_EQ(ToUtf16(std::string("ab\0cd", 5)), Bytes({0x61, 0, 0x62, 0, 0, 0}));
  // Empty input gives no bytes at all, not even a terminator.
  EXPECT_TRUE(ToUtf16("").empty());
}

// Frees the output buffers that CryptUnprotectData allocates, which must be released with
// LocalFree.
struct LocalFreeDeleter {
  void operator()(void* data) const { LocalFree(data); }
};

struct Unprotected {
  std::vector<unsigned char> block;
  std::wstring description;
};

// Turns the profile's hexadecimal text back into the blob and unprotects it.
Unprotected Unprotect(const std::string& text) {
  std::vector<BYTE> blob;
  // Reads hex digit pairs; the i + 1 < size test stops before a lone trailing digit, such as the
  // final 0 that the protected text carries.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    blob.push_back(static_cast<BYTE>(std::stoi(text.substr(i, 2), nullptr, 16)));
  }
  DATA_BLOB in{static_cast<DWORD>(blob.size()), blob.data()};
  DATA_BLOB out{};
  LPWSTR description = nullptr;
  // On failure both fields are empty, which fails the description and size checks below.
  if (!CryptUnprotectData(&in, &description, nullptr, nullptr, nullptr, 0, &out)) {
    return {};
  }
  // The owners free both system buffers after their contents are copied into the return value.
  const std::unique_ptr<void, LocalFreeDeleter> out_owner(out.pbData);
  const std::unique_ptr<void, LocalFreeDeleter> description_owner(description);
  return {std::vector<unsigned char>(out.pbData, out.pbData + out.cbData), description};
}

TEST(ProtectProfilePassword, WritesUpperCaseHexThatUnprotectsToThePasswordBlock) {
  // For the long passwords, expected is resized to kProfilePasswordBlockSize: cut when the UTF-16
  // is longer (300 characters give 602 bytes), zero-padded when shorter.
  const std::string passwords[] = {"abc", "管理员P@ss", std::string(255, 'x'),
                                   std::string(300, 'y'), ""};
  for (const std::string& password : passwords) {
    const std::string text = ProtectProfilePassword(password);
    ASSERT_GT(text.size(), 1u) << password;
    // Odd length: whole hex byte pairs plus the single trailing 0 checked next.
    EXPECT_EQ(text.size() % 2, 1u) << password;
    EXPECT_EQ(text.back(), '0') << password;
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << password;

    const Unprotected plain = Unprotect(text);
    // The description stored with the blob must match as well.
    EXPECT_EQ(plain.description, L"psw");
    ASSERT_EQ(plain.block.size(), kProfilePasswordBlockSize) << password;
    std::vector<unsigned char> expected = ToUtf16(password);
    expected.resize(kProfilePasswordBlockSize, 0);
    EXPECT_EQ(plain.block, expected) << password;
  }
}

TEST(UnprotectProfilePassword, ReadsBackWhatAProfileCarriesAndRefusesTheRest) {
  // The empty password round-trips to an empty string, not to nullopt.
  for (const char* password : {"s3cret", "口令 ✓", ""}) {
    const std::string hex = ProtectProfilePassword(password);
    EXPECT_EQ(UnprotectProfilePassword(hex), std::optional<std::string>(password)) << password;
  }
  // A well-formed hex string that is not a complete protected blob gives nullopt, as do non-hex
  // text and empty text.
  EXPECT_EQ(UnprotectProfilePassword("01035C372A01624D8CB8AAE05A6B65FFF107E690"), std::nullopt);
  EXPECT_EQ(UnprotectProfilePassword("not hex"), std::nullopt);
  EXPECT_EQ(UnprotectProfilePassword(""), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
