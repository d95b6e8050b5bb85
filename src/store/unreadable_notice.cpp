#include "store/unreadable_notice.h"

namespace tarnwick {

std::string UnreadableNotice::AfterLoad(std::string_view file, RegisterLoad load) {
  if (load != RegisterLoad::kUnreadable) {
    if (told_ == file) {
      told_.clear();
    }
    return {};
  }
  if (told_ == file) {
    return {};
  }
  told_ = file;
  return "“" + told_ + "”" + std::string(kUnreadableFileNotice);
}

}  // namespace tarnwick
