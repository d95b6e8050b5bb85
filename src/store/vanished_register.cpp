/*
 * Builds the texts shown when a register's file has gone. A group is named by its group name and
 * the account file by kAccountFileName. The question is the message followed by the choice.
 */
#include "store/vanished_register.h"

#include "store/account_document.h"

namespace tarnwick {

std::string VanishedRegisterMessage(const VanishedRegister& vanished) {
  if (vanished.group) {
    return "分组文件“" + *vanished.group + "”已被其他程序删除或移走";
  }
  return "账号文件“" + std::string(kAccountFileName) + "”已被其他程序删除或移走";
}

std::string VanishedRegisterQuestion(const VanishedRegister& vanished) {
  const std::string_view shown = vanished.group ? "该分组" : "账号";
  return VanishedRegisterMessage(vanished) + "。\n\n按列表所示保存" + std::string(shown) +
         "（含本次更改）？\n\n是：保存，文件将重新建立\n否：不保存，数据未写入";
}

}  // namespace tarnwick
