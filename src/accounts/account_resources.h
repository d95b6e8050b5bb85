// Identifiers of the account windows and their controls (range 600-799). Their
// templates are in app/tarnwick.rc. The comment after each control gives its name in the
// window design.
#pragma once

// Account editor "编辑". Its button 按钮_编辑 is the dialog's IDOK, so Enter presses it.
#define IDD_ACCOUNT_EDITOR 600
#define IDC_ACCOUNT_BASICS 601         // 分组框2
#define IDC_ACCOUNT_NAME 602           // 编辑框_账号
#define IDC_ACCOUNT_PASSWORD 603       // 编辑框_密码
#define IDC_ACCOUNT_SHOW_PASSWORD 604  // 密码明文
#define IDC_ACCOUNT_SPECIALS 605       // 分组框1
#define IDC_ACCOUNT_REMARK 606         // 编辑框_备注
#define IDC_ACCOUNT_DATE 607           // 日期框1
#define IDC_ACCOUNT_FEE 608            // 编辑框_费用
#define IDC_ACCOUNT_NOTES 609          // 编辑框_记录

// Export window "导出账号". Its button "导出..." is the dialog's IDOK.
#define IDD_ACCOUNT_EXPORT 620
#define IDC_ACCOUNT_EXPORT_PASSWORDS 621
