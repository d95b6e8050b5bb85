// What restoring a kept version of a register would change in its current file: the
// records the version holds that the current file lacks (added back), those the current
// file holds that the version lacks (removed), and those both hold with other members
// (changed), and whether the records both hold alike stand in another order. A server is
// known by its address, port and user (服务器地址, 端口, 用户名), an account by its 账号;
// records of the same key are matched whole first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

enum class RegisterKind { kServerGroup, kAccounts };

// The register a file of that name (UTF-8) belongs to: a group file "<group>.分组" or the
// account file "账号.数据"; nullopt for any other file (the settings file).
std::optional<RegisterKind> RegisterKindOfFile(std::string_view file_name);

struct VersionSummary {
  enum class State {
    kCompared,
    kVersionUnreadable,  // the version cannot be read whole as a register of its kind
    kCurrentUnreadable,  // the current file cannot, so there is nothing to compare with
  };
  State state = State::kCompared;
  std::size_t added = 0;
  std::size_t removed = 0;
  std::size_t changed = 0;
  // The records both hold alike stand in another order in the version.
  bool reordered = false;
};

// Compares the bytes of the current file (empty when it is missing) with those of a
// version. pass_phrase: the group-file cipher's, for kServerGroup.
VersionSummary SummarizeVersion(std::string_view current_bytes, std::string_view version_bytes,
                                RegisterKind kind, std::string_view pass_phrase);

// One record that restoring a version would change.
struct VersionChange {
  enum class Kind { kAdded, kRemoved, kChanged };
  Kind kind = Kind::kAdded;
  // "<address>:<port> <user>" of a server (no user: "<address>:<port>"), the 账号 of an
  // account.
  std::string record;

  friend bool operator==(const VersionChange&, const VersionChange&) = default;
};

struct VersionComparison {
  VersionSummary summary;
  std::size_t version_records = 0;  // the records the version holds, when it can be read
  // Each change, ordered by the records' keys; for keys of several records, a record of
  // the version and one of the current file that differ make a change each, the rest are
  // added or removed.
  std::vector<VersionChange> changes;
};

// The summary, the version's records and the changes of SummarizeVersion.
VersionComparison CompareVersion(std::string_view current_bytes, std::string_view version_bytes,
                                 RegisterKind kind, std::string_view pass_phrase);

// "添加", "删除", "修改": what a restore does to the record.
std::string_view VersionChangeText(VersionChange::Kind kind);

// "+2 −1 ~3", followed by " 顺序不同" when the records also stand in another order, and
// "顺序不同" alone for a version that differs only in the order; "无法读取" for a version
// that cannot be read, "当前文件无法读取" when the current file cannot.
std::string FormatVersionSummary(const VersionSummary& summary);

}  // namespace tarnwick
