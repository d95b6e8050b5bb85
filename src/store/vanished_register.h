// A register whose file was there when it was loaded and has gone since: another program
// (a sync tool, a second copy) removed or moved it away. A change is then not made on an
// empty register, which would write a file holding less than the user saw: the user is
// asked whether to write the register as the list shows it, the change included, or to
// leave it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

struct VanishedRegister {
  // The group whose file vanished; nullopt for the account file.
  std::optional<std::string> group;
};

enum class VanishedChoice {
  kLeave,         // nothing is written
  kWriteAsShown,  // the register as shown, with the change, is written to its file anew
};

// Asks the user; on the window thread.
using VanishedQuestion = std::function<VanishedChoice(const VanishedRegister&)>;

// "分组文件“g”已被其他程序删除或移走", or the same of the account file.
std::string VanishedRegisterMessage(const VanishedRegister& vanished);
// The message with the question the user answers with 是 (write as shown) or 否 (leave).
std::string VanishedRegisterQuestion(const VanishedRegister& vanished);

}  // namespace tarnwick
