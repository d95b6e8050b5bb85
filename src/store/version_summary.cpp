/*
 * Reads both register texts the way a load does and groups each text's records under a key made of
 * the key members joined into one string. The two sorted key maps are then walked together like a
 * merge. For each key, records equal in every member cancel out, pairs of differing records count
 * as changed, and the surplus counts as added or removed. Whether the order differs is judged
 * separately, on the records both texts hold.
 */
#include "store/version_summary.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "store/account_document.h"
#include "store/byte_text.h"
#include "store/group_cipher.h"
#include "store/group_file_name.h"
#include "store/json_document.h"
#include "store/record_operations.h"
#include "store/text_codec.h"
#include "store/write_back_check.h"

namespace tarnwick {
namespace {

// The server key members, in the order that Label reads them as indices 0, 1 and 2.
constexpr std::string_view kServerKey[] = {server_member::kAddress, server_member::kPort,
                                           server_member::kUser};
constexpr std::string_view kAccountKey[] = {account_member::kAccount};

// The records of one key: how they are shown, and the whole content of each.
struct KeyRecords {
  std::string label;
  std::vector<std::string> contents;
};
// The records of a register, as texts: by their key, and their whole contents in the
// order of the file.
struct Records {
  // A std::map keeps the keys sorted, which the merge walk in CompareVersion relies on.
  std::map<std::string, KeyRecords> by_key;
  // The joined contents of every record in file order, duplicates included.
  std::vector<std::string> in_order;
};

// "<address>:<port> <user>", or the account.
std::string Label(std::span<const std::vector<std::string>> keys, std::size_t record) {
  // One key member means an account. Otherwise address, port and user are read: "h", "22", ""
  // gives "h:22", and user "u" gives "h:22 u".
  if (keys.size() == 1) {
    return keys[0][record];
  }
  std::string label = keys[0][record] + ':' + keys[1][record];
  if (!keys[2][record].empty()) {
    label += ' ' + keys[2][record];
  }
  return label;
}

// The texts of the members, one after another, each preceded by its length.
std::string Joined(std::span<const std::vector<std::string>> members, std::size_t record) {
  // The length prefix keeps joins distinct: "ab","c" gives "2:ab1:c" while "a","bc" gives
  // "1:a2:bc".
  std::string joined;
  for (const std::vector<std::string>& texts : members) {
    joined += std::to_string(texts[record].size()) + ':' + texts[record];
  }
  return joined;
}

std::vector<std::vector<std::string>> MemberTexts(const JsonDocument& document,
                                                  std::span<const std::string_view> members) {
  std::vector<std::vector<std::string>> texts;
  for (const std::string_view member : members) {
    texts.push_back(document.ElementMemberTexts("", member));
    // Each member's list is made exactly RecordCount long, padded with empty texts, so indexing by
    // record stays in range.
    texts.back().resize(RecordCount(document));
  }
  return texts;
}

// The records of a register file, read the way a load reads them; nullopt when a load
// would find it unreadable.
std::optional<Records> ReadRecords(std::string_view bytes, RegisterKind kind,
                                   std::string_view pass_phrase) {
  const bool group = kind == RegisterKind::kServerGroup;
  // Group files are decrypted with the pass phrase; other kinds go through TextBeforeZero.
  const std::string ansi =
      group ? DecryptGroupFile(bytes, pass_phrase) : TextBeforeZero(std::string(bytes));
  const std::string utf8 = AnsiToUtf8(ansi);
  JsonDocument document;
  JsonParseError parse;
  document.Parse(utf8, /*literal=*/false, &parse);
  const std::span<const std::string_view> all_members =
      group ? std::span<const std::string_view>(kServerRecordKeys) : kAccountRecordKeys;
  // The second field is true when the text plus one byte is still shorter than the input. For
  // example, 10 bytes giving an 8-byte text yields 9 < 10. Anything SaveKeepsEverything rejects
  // makes the register unreadable here.
  if (!SaveKeepsEverything({ansi, ansi.size() + 1 < bytes.size(), utf8}, document, parse,
                           all_members)) {
    return std::nullopt;
  }
  const auto keys = MemberTexts(document, group ? std::span<const std::string_view>(kServerKey)
                                                : std::span<const std::string_view>(kAccountKey));
  const auto contents = MemberTexts(document, all_members);
  Records records;
  for (std::size_t i = 0; i < RecordCount(document); ++i) {
    // Records with the same key gather under one entry, which takes its label from the first of
    // them.
    KeyRecords& of_key = records.by_key[Joined(keys, i)];
    if (of_key.contents.empty()) {
      of_key.label = Label(keys, i);
    }
    of_key.contents.push_back(Joined(contents, i));
    records.in_order.push_back(of_key.contents.back());
  }
  return records;
}

// The records of in_order that the other register holds too, in their order: of equal
// records as many as both hold.
std::vector<std::string_view> SharedInOrder(const std::vector<std::string>& in_order,
                                            const std::vector<std::string>& other) {
  std::map<std::string_view, std::ptrdiff_t> left;
  for (const std::string& record : other) {
    ++left[record];
  }
  std::vector<std::string_view> shared;
  for (const std::string& record : in_order) {
    const auto found = left.find(record);
    // A record is taken only while its remaining count is positive; extra copies drive the count
    // below zero. For example, in_order [a,a,b] with other [a,b] gives [a,b].
    if (found != left.end() && found->second-- > 0) {
      shared.push_back(record);
    }
  }
  return shared;
}

// Whether the records both registers hold alike stand in another order in the one.
bool Reordered(const Records& current, const Records& version) {
  // Both lists hold the same records equally often, so they differ only in order. For example,
  // current [a,b,c] and version [b,a] give [a,b] against [b,a], so the order differs.
  return SharedInOrder(current.in_order, version.in_order) !=
         SharedInOrder(version.in_order, current.in_order);
}

void Add(VersionComparison& comparison, VersionChange::Kind kind, std::size_t count,
         const std::string& label) {
  for (std::size_t i = 0; i < count; ++i) {
    comparison.changes.push_back({kind, label});
  }
}

// Adds what restoring the records of one key would change.
void Compare(std::vector<std::string> current, std::vector<std::string> version,
             const std::string& label, VersionComparison& comparison) {
  // Sorting lets set_intersection count equal records as many times as both lists hold them.
  std::ranges::sort(current);
  std::ranges::sort(version);
  std::vector<std::string> same;
  std::ranges::set_intersection(current, version, std::back_inserter(same));
  const std::size_t only_current = current.size() - same.size();
  const std::size_t only_version = version.size() - same.size();
  // For example, 3 current and 2 version records with 1 the same give only_current 2 and
  // only_version 1. That makes 1 changed, 0 added and 1 removed.
  const std::size_t changed = std::min(only_current, only_version);
  VersionSummary& summary = comparison.summary;
  summary.changed += changed;
  summary.added += only_version - changed;
  summary.removed += only_current - changed;
  Add(comparison, VersionChange::Kind::kChanged, changed, label);
  Add(comparison, VersionChange::Kind::kAdded, only_version - changed, label);
  Add(comparison, VersionChange::Kind::kRemoved, only_current - changed, label);
}

}  // namespace

std::optional<RegisterKind> RegisterKindOfFile(std::string_view file_name) {
  if (IsGroupFileName(file_name)) {
    return RegisterKind::kServerGroup;
  }
  if (file_name == kAccountFileName) {
    return RegisterKind::kAccounts;
  }
  return std::nullopt;
}

VersionComparison CompareVersion(std::string_view current_bytes, std::string_view version_bytes,
                                 RegisterKind kind, std::string_view pass_phrase) {
  VersionComparison comparison;
  const std::optional<Records> version = ReadRecords(version_bytes, kind, pass_phrase);
  const std::optional<Records> current = ReadRecords(current_bytes, kind, pass_phrase);
  // The version's record count is set whenever the version reads, even when the current file does
  // not.
  if (version) {
    comparison.version_records = version->in_order.size();
  }
  if (!version || !current) {
    // When both fail, the version's state wins.
    comparison.summary.state = !version ? VersionSummary::State::kVersionUnreadable
                                        : VersionSummary::State::kCurrentUnreadable;
    return comparison;
  }
  const auto& of_versions = version->by_key;
  const auto& of_currents = current->by_key;
  auto in_version = of_versions.begin();
  auto in_current = of_currents.begin();
  while (in_version != of_versions.end() || in_current != of_currents.end()) {
    // Equal keys make both flags true, so both sides advance. A key on one side only is compared
    // with the empty none, so its records count as all added or all removed.
    const bool version_first =
        in_current == of_currents.end() ||
        (in_version != of_versions.end() && in_version->first <= in_current->first);
    const bool current_first =
        in_version == of_versions.end() ||
        (in_current != of_currents.end() && in_current->first <= in_version->first);
    const KeyRecords none;
    const KeyRecords& of_version = version_first ? in_version->second : none;
    const KeyRecords& of_current = current_first ? in_current->second : none;
    // When both sides hold the key, the version's label is used.
    Compare(of_current.contents, of_version.contents,
            version_first ? of_version.label : of_current.label, comparison);
    in_version = version_first ? std::next(in_version) : in_version;
    in_current = current_first ? std::next(in_current) : in_current;
  }
  // Order is judged only once both texts have been read.
  comparison.summary.reordered = Reordered(*current, *version);
  return comparison;
}

VersionSummary SummarizeVersion(std::string_view current_bytes, std::string_view version_bytes,
                                RegisterKind kind, std::string_view pass_phrase) {
  return CompareVersion(current_bytes, version_bytes, kind, pass_phrase).summary;
}

std::string_view VersionChangeText(VersionChange::Kind kind) {
  switch (kind) {
    case VersionChange::Kind::kAdded:
      return "添加";
    case VersionChange::Kind::kRemoved:
      return "删除";
    case VersionChange::Kind::kChanged:
      return "修改";
  }
  // Reached only for a value outside the enumerators, which gives an empty view.
  return {};
}

std::string FormatVersionSummary(const VersionSummary& summary) {
  switch (summary.state) {
    case VersionSummary::State::kVersionUnreadable:
      return "无法读取";
    case VersionSummary::State::kCurrentUnreadable:
      return "当前文件无法读取";
    case VersionSummary::State::kCompared:
      break;
  }
  const bool changes = summary.added + summary.removed + summary.changed > 0;
  // A difference in order alone is shown as the order text only. Otherwise the counts are shown,
  // for example added 2, removed 1 and changed 3 give "+2 −1 ~3".
  if (!changes && summary.reordered) {
    return "顺序不同";
  }
  return "+" + std::to_string(summary.added) + " −" + std::to_string(summary.removed) + " ~" +
         std::to_string(summary.changed) + (summary.reordered ? " 顺序不同" : "");
}

}  // namespace tarnwick
