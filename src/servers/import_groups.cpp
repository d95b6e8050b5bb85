/*
 * Turns a group name from an import source into a name that can serve as a group file here, and
 * decides which group an imported group goes to. UsableGroupName cleans the name. ImportGroupNames
 * matches the result against the existing groups without regard to ASCII case, so an import joins
 * an existing group whose name differs in case only. DestinationOf returns an empty name when
 * nothing usable is left or when the result is the target group.
 */
#include "servers/import_groups.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/ascii_text.h"
#include "base/utf8.h"
#include "store/account_document.h"
#include "store/group_file_name.h"

namespace tarnwick {
namespace {

constexpr std::size_t kMostGroupNameCharacters = 80;
constexpr std::string_view kImportedSuffix = "(导入)";

// The full-width forms of the characters a file name cannot hold.
constexpr auto kFullWidth = std::to_array<std::pair<char, char32_t>>({
    {'\\', U'＼'},
    {'/', U'／'},
    {':', U'：'},
    {'*', U'＊'},
    {'?', U'？'},
    {'"', U'＂'},
    {'<', U'＜'},
    {'>', U'＞'},
    {'|', U'｜'},
});

// Control characters are dropped. The characters a file name cannot hold are replaced by their
// full-width forms, so the name still reads the same.
void AppendAllowed(std::string& name, char32_t character) {
  if (character < 0x20 || character == 0x7F) {
    return;
  }
  for (const auto& [ascii, full_width] : kFullWidth) {
    if (character == static_cast<char32_t>(ascii)) {
      AppendUtf8(name, full_width);
      return;
    }
  }
  AppendUtf8(name, character);
}

void DropFinalDotsAndBlanks(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ' || name.back() == '\t')) {
    name.pop_back();
  }
}

}  // namespace

std::string UsableGroupName(std::string_view source_group) {
  std::string name;
  std::size_t characters = 0;
  // The loop stops after 80 decoded characters, not bytes, so a long name is always cut at a
  // character boundary.
  for (std::string_view rest = TrimBlanks(source_group);
       !rest.empty() && characters < kMostGroupNameCharacters; ++characters) {
    const DecodedCharacter decoded = DecodeUtf8(rest);
    AppendAllowed(name, decoded.code_point);
    rest.remove_prefix(decoded.length);
  }
  DropFinalDotsAndBlanks(name);
  name = std::string(TrimBlanks(name));
  // GroupFilePath under "." only tests whether the name can be a group file at all. A name it
  // refuses gets "(导入)" before its first dot, or at its end when it has no dot; for example,
  // "CON.txt" becomes "CON(导入).txt".
  if (!name.empty() && !GroupFilePath(".", name)) {
    // A device name, whatever follows its first dot.
    name.insert(std::min(name.find('.'), name.size()), kImportedSuffix);
  }
  return name;
}

ImportGroupNames::ImportGroupNames(const std::vector<std::string>& existing,
                                   std::string_view target)
    : target_(LowerAscii(target)) {
  for (const std::string& group : existing) {
    existing_.emplace(LowerAscii(group), group);
  }
}

std::string ImportGroupNames::Existing(std::string_view group) const {
  const auto found = existing_.find(LowerAscii(group));
  return found == existing_.end() ? std::string() : found->second;
}

bool ImportGroupNames::Exists(std::string_view group) const {
  return !group.empty() && existing_.contains(LowerAscii(group));
}

std::string ImportGroupNames::DestinationOf(std::string_view source_group) const {
  std::string name = UsableGroupName(source_group);
  if (name.empty()) {
    return {};
  }
  // An existing group whose name differs only in ASCII case takes the import, keeping the existing
  // spelling.
  if (std::string existing = Existing(name); !existing.empty()) {
    name = std::move(existing);
  } else if (name == kDefaultGroupName) {
    name += kImportedSuffix;
    if (std::string imported = Existing(name); !imported.empty()) {
      name = std::move(imported);
    }
  }
  // Compared in lower ASCII case with the target given to the constructor; a match gives an empty
  // string.
  return LowerAscii(name) == target_ ? std::string() : name;
}

}  // namespace tarnwick
