/*
 * Builds the texts the import window shows beside its preview. These are the count and list of
 * lines that were not read as servers, the unrecognised names with any field the user gave them,
 * and the count of servers without an expiry date. JoinedNames merges two name lists.
 * OtherLinesText keeps its message short with the two limits below, and uses Cut to shorten each
 * shown line by characters, not bytes.
 */
#include "servers/import_notes.h"

#include <algorithm>

#include "base/utf8.h"

namespace tarnwick {
namespace {

constexpr std::size_t kMostShownLines = 40;
constexpr std::size_t kMostShownCharacters = 120;

// The text cut after its first characters, "…" marking the cut.
std::string Cut(std::string_view text, std::size_t characters) {
  // Counts characters by stepping over each decoded UTF-8 sequence, so a multi-byte character is
  // never split: "ab中" cut at 2 gives "ab…", while cut at 3 returns it whole without the mark.
  std::size_t bytes = 0;
  for (std::size_t taken = 0; bytes < text.size() && taken < characters; ++taken) {
    bytes += DecodeUtf8(text.substr(bytes)).length;
  }
  return bytes < text.size() ? std::string(text.substr(0, bytes)) + "…" : std::string(text);
}

}  // namespace

std::string OtherLinesText(std::span<const std::string> lines) {
  // The heading counts every line, even those past the shown limit.
  std::string text = "以下 " + std::to_string(lines.size()) + " 行不是服务器，未导入：\r\n";
  for (std::size_t i = 0; i < lines.size() && i < kMostShownLines; ++i) {
    text += "\r\n" + Cut(lines[i], kMostShownCharacters);
  }
  // With 45 lines, 40 are shown and "……另有 5 行" follows.
  if (lines.size() > kMostShownLines) {
    text += "\r\n……另有 " + std::to_string(lines.size() - kMostShownLines) + " 行";
  }
  return text;
}

std::string UnknownNamesText(std::span<const std::string> names, const AssignedFields& assigned) {
  std::string text = "未识别的列：";
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : "、") + names[i];
    if (const auto found = assigned.find(names[i]); found != assigned.end()) {
      text += "（作为" + std::string(FieldTitle(found->second)) + "）";
    }
  }
  return text;
}

std::string UndatedText(std::size_t servers) {
  return std::to_string(servers) + " 台没有到期时间，设为：";
}

std::vector<std::string> JoinedNames(std::span<const std::string> first,
                                     std::span<const std::string> second) {
  std::vector<std::string> names(first.begin(), first.end());
  for (const std::string& name : second) {
    // Only names of the second list are checked, against everything kept so far, so repeats inside
    // the first list stay.
    if (std::ranges::find(names, name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace tarnwick
