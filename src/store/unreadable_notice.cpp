/*
 * Remembers the last file and failed state it told about, so repeated loads in that state return
 * empty text.
 */
#include "store/unreadable_notice.h"

namespace tarnwick {

std::string UnreadableNotice::AfterLoad(std::string_view file, RegisterLoad load) {
  if (load != RegisterLoad::kUnreadable && load != RegisterLoad::kInUse) {
    // A readable load of the told file clears the memory, so its next failure is told again.
    if (told_ == file) {
      told_.clear();
    }
    return {};
  }
  if (told_ == file && told_load_ == load) {
    return {};
  }
  told_ = file;
  told_load_ = load;
  const std::string_view notice =
      load == RegisterLoad::kInUse ? kInUseFileNotice : kUnreadableFileNotice;
  return "“" + told_ + "”" + std::string(notice);
}

}  // namespace tarnwick
