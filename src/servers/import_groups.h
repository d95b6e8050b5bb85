// The groups an import puts servers into when it keeps the groups of its source (the
// groups of a .rdg file, a CSV file's 分组 column): one group each, named after the
// source's group under the rules of a new group's name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The name of a source's group made usable as a group's: the characters a file name
// cannot hold (\ / : * ? " < > |) as their full-width forms, so "a/b" becomes "a／b";
// control characters left out; no blanks around it and no final dot; at most 80
// characters; a device name ("CON", "NUL.txt", ...) with "(导入)" after its first part
// ("NUL(导入).txt"). Empty when nothing
// of it is left.
std::string UsableGroupName(std::string_view source_group);

class ImportGroupNames {
 public:
  // existing: the groups of the program directory. target: the group the servers without
  // a group of their own go to (empty when it has no name yet).
  ImportGroupNames(const std::vector<std::string>& existing, std::string_view target);

  // The group the servers of a source's group go to: the existing group of its usable
  // name (Latin letters in any case), else that name ("默认", the program's own group,
  // becomes "默认(导入)" unless it exists). Empty for the target group: a source without
  // a group, a name of which nothing is usable, or the target's own name.
  std::string DestinationOf(std::string_view source_group) const;
  // Whether a group of this name (Latin letters in any case) exists.
  bool Exists(std::string_view group) const;

 private:
  std::string Existing(std::string_view group) const;

  std::map<std::string, std::string> existing_;  // lower-case name -> name
  std::string target_;                           // lower case
};

}  // namespace tarnwick
