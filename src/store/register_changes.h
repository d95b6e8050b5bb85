// Which register files of the program directory a batch of reported changes touched: the
// group files "<group>.分组" and the account file "账号.数据". Other entries, among them
// the temporary files of an atomic write ("<file>.tmp-..."), touch none.
#pragma once

#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace tarnwick {

struct RegisterChanges {
  // The groups whose files appeared, vanished or were written.
  std::set<std::string> groups;
  bool accounts = false;
  // Changes were lost: any register file may have changed, appeared or vanished.
  bool all = false;

  bool empty() const { return groups.empty() && !accounts && !all; }
  bool TouchesGroup(std::string_view group) const;
  bool TouchesGroupFiles() const { return all || !groups.empty(); }
  bool TouchesAccounts() const { return all || accounts; }
  void Merge(const RegisterChanges& other);
};

// The register files among the names of changed entries of the program directory.
RegisterChanges RegisterChangesOf(std::span<const std::string> names, bool lost);

// Changes collected on the watch thread until the window thread takes them.
class RegisterChangeInbox {
 public:
  // True when the inbox held nothing before: the taker must be told.
  bool Add(const RegisterChanges& changes);
  RegisterChanges Take();

 private:
  std::mutex mutex_;
  RegisterChanges held_;
};

}  // namespace tarnwick
