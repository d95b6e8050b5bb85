// Identifiers of the resources of the server windows (icons 2-9, dialogs and controls
// 400-599). Their templates are in app/tarnwick.rc.
#pragma once

// Row icons of the server list.
#define IDI_OFFLINE 2
#define IDI_ONLINE 3

// Server editor "编辑". Its button 按钮_编辑 is the dialog's IDOK, so Enter presses it.
#define IDD_SERVER_EDITOR 400
#define IDC_SERVER_BASICS 401         // 分组框2
#define IDC_SERVER_ADDRESS 402        // 编辑框_编辑IP
#define IDC_SERVER_PORT 403           // 编辑框_端口
#define IDC_SERVER_USER 404           // 编辑框_用户
#define IDC_SERVER_PASSWORD 405       // 编辑框_密码
#define IDC_SERVER_SHOW_PASSWORD 406  // 密码明文
#define IDC_SERVER_SPECIALS 407       // 分组框1
#define IDC_SERVER_REMARK 408         // 编辑框_备注
#define IDC_SERVER_EXPIRY 409         // 日期框1
#define IDC_SERVER_FEE 410            // 编辑框_费用
#define IDC_SERVER_LOCATION 411       // 编辑框_归属

// Import window "导入". Its button "导入" is the dialog's IDOK.
#define IDD_SERVER_IMPORT 460
#define IDC_IMPORT_TEXT_LABEL 461
#define IDC_IMPORT_TEXT 462
#define IDC_IMPORT_FILES 463
#define IDC_IMPORT_PREVIEW 464
#define IDC_IMPORT_SUMMARY 465
#define IDC_IMPORT_TO_CURRENT 466
#define IDC_IMPORT_TO_NEW 467
#define IDC_IMPORT_NEW_GROUP 468
#define IDC_IMPORT_ALL_TO_TARGET 469  // 全部导入到目标分组
#define IDC_IMPORT_BY_SOURCE 470      // 按来源分组导入
#define IDC_IMPORT_OTHER_LINES 471    // 其他文字...: the lines that are no server
#define IDC_IMPORT_UNKNOWN_LABEL 472  // 未识别的列：...
#define IDC_IMPORT_UNKNOWN_NAME 473   // one of those names
#define IDC_IMPORT_UNKNOWN_AS 474     // 作为
#define IDC_IMPORT_UNKNOWN_FIELD 475  // the field the name is read as
#define IDC_IMPORT_UNDATED_LABEL 476  // the rows without an expiry date
#define IDC_IMPORT_UNDATED 477        // the date they get
#define IDT_IMPORT_TEXT_QUIET 1       // reads the pasted text once typing pauses
#define IDT_IMPORT_BOX_FILL 2         // puts the next part of a paste into the box

// Export window "导出服务器". Its button "导出..." is the dialog's IDOK.
#define IDD_SERVER_EXPORT 480
#define IDC_EXPORT_CURRENT 481
#define IDC_EXPORT_ALL 482
#define IDC_EXPORT_PASSWORDS 483
