// Arbitrary bytes as the section "主密码" of the settings file, read two ways: as the whole
// file (the four values found as start-up finds them) and as the four values themselves,
// one a line. Either way:
// - a section is absent exactly when all four values are empty, and a damaged one says
//   what is wrong;
// - a section that reads well keeps its values within their bounds, and its stored form
//   reads back to the same values;
// - that stored form written into the file, as setting the master password writes it,
//   reads back from the file to the same values, and taking the section out again, as
//   turning the master password off does, takes bytes out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "store/ini_text.h"
#include "store/master_password_section.h"

namespace {

using tarnwick::MasterPasswordSection;
using tarnwick::MasterPasswordTexts;

constexpr std::size_t kMaxValueBytes = 10239;

std::string Find(std::string_view file, std::string_view key) {
  return tarnwick::FindIniValue(file, tarnwick::kMasterPasswordSection, key, kMaxValueBytes)
      .value_or("");
}

MasterPasswordTexts TextsOfFile(std::string_view file) {
  return MasterPasswordTexts{Find(file, tarnwick::kSaltKey), Find(file, tarnwick::kIterationsKey),
                             Find(file, tarnwick::kNonceKey), Find(file, tarnwick::kSealedKeyKey)};
}

MasterPasswordTexts TextsOfLines(std::string_view bytes) {
  std::string lines[4];
  for (std::string& line : lines) {
    const std::size_t end = bytes.find('\n');
    line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return MasterPasswordTexts{lines[0], lines[1], lines[2], lines[3]};
}

bool IsUpperHex(std::string_view text) {
  return text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

std::string WithSection(std::string file, const MasterPasswordTexts& texts) {
  file =
      tarnwick::SetIniValue(file, tarnwick::kMasterPasswordSection, tarnwick::kSaltKey, texts.salt);
  file = tarnwick::SetIniValue(file, tarnwick::kMasterPasswordSection, tarnwick::kIterationsKey,
                               texts.iterations);
  file = tarnwick::SetIniValue(file, tarnwick::kMasterPasswordSection, tarnwick::kNonceKey,
                               texts.nonce);
  return tarnwick::SetIniValue(file, tarnwick::kMasterPasswordSection, tarnwick::kSealedKeyKey,
                               texts.sealed_key);
}

void Check(const MasterPasswordTexts& texts, std::string_view file) {
  const MasterPasswordSection section = tarnwick::ParseMasterPasswordSection(texts);
  const bool all_empty = texts.salt.empty() && texts.iterations.empty() && texts.nonce.empty() &&
                         texts.sealed_key.empty();
  TARNWICK_FUZZ_CHECK((section.state == MasterPasswordSection::State::kAbsent) == all_empty);
  if (section.state == MasterPasswordSection::State::kDamaged) {
    TARNWICK_FUZZ_CHECK(!section.problem.empty());
    return;
  }
  if (section.state != MasterPasswordSection::State::kPresent) {
    return;
  }
  const tarnwick::SealedDataKey& sealed = section.sealed;
  TARNWICK_FUZZ_CHECK(sealed.iterations >= tarnwick::kMinIterations &&
                      sealed.iterations <= tarnwick::kMaxIterations);
  TARNWICK_FUZZ_CHECK(sealed.sealed.size() > tarnwick::kTagBytes &&
                      sealed.sealed.size() <= tarnwick::kTagBytes + tarnwick::kMaxSealedKeyBytes);
  const MasterPasswordTexts stored = tarnwick::FormatMasterPasswordSection(sealed);
  TARNWICK_FUZZ_CHECK(IsUpperHex(stored.salt) && IsUpperHex(stored.nonce) &&
                      IsUpperHex(stored.sealed_key));
  const MasterPasswordSection again = tarnwick::ParseMasterPasswordSection(stored);
  TARNWICK_FUZZ_CHECK(again.state == MasterPasswordSection::State::kPresent &&
                      again.sealed == sealed);

  const std::string written = WithSection(std::string(file), stored);
  const MasterPasswordSection read = tarnwick::ParseMasterPasswordSection(TextsOfFile(written));
  TARNWICK_FUZZ_CHECK(read.state == MasterPasswordSection::State::kPresent &&
                      read.sealed == sealed);
  const std::string removed = tarnwick::RemoveIniSection(written, tarnwick::kMasterPasswordSection);
  TARNWICK_FUZZ_CHECK(removed.size() < written.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tarnwick::fuzz::AsText(data, size);
  Check(TextsOfFile(bytes), bytes);
  Check(TextsOfLines(bytes), bytes);
  return 0;
}
