// Identifiers of the master password windows and their controls (range 230-249): the
// window "主密码" that asks for it, and the windows that set (with the warning that a
// forgotten one cannot be recovered) or change it.
#pragma once

#define IDD_MASTER_PASSWORD 230
#define IDD_MASTER_PASSWORD_SET 231
#define IDD_MASTER_PASSWORD_CHANGE 232
#define IDC_MASTER_PASSWORD_PROMPT 233   // the text above the box
#define IDC_MASTER_PASSWORD_TEXT 234     // the password asked for
#define IDC_MASTER_PASSWORD_NOTE 235     // what was wrong with the last try
#define IDC_MASTER_PASSWORD_OLD 236      // 原主密码
#define IDC_MASTER_PASSWORD_NEW 237      // 新主密码
#define IDC_MASTER_PASSWORD_REPEAT 238   // 再次输入
#define IDC_MASTER_PASSWORD_WARNING 239  // a forgotten password cannot be recovered
