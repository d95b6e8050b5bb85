// Identifiers of the resources and controls of the main window. Every window keeps its
// identifiers in a header of its own folder, in a range of its own, and this header
// gathers them for the resource script tarnwick.rc:
//   icons      1 (program), 2-9 server list
//   200-229    settings window          store/settings_resources.h
//   230-249    master password windows  store/master_password_resources.h
//   250-299    restore window           store/restore_resources.h
//   300-399    reusable controls        ui/ui_resources.h
//   400-599    server windows           servers/server_resources.h
//   600-799    account windows          accounts/account_resources.h
//   1000-1099  main window controls     here
//   40000-     menu commands            here
// The comment after each control gives its name in the window design.
#pragma once

#include "accounts/account_resources.h"
#include "servers/server_resources.h"
#include "store/master_password_resources.h"
#include "store/restore_resources.h"
#include "store/settings_resources.h"
#include "ui/ui_resources.h"

// Labels that no code addresses.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDI_TARNWICK 1

// Main window controls.
#define IDC_TABS 1001            // 选择夹1
#define IDC_SERVER_LIST 1002     // 远程桌面列表
#define IDC_ACCOUNT_LIST 1003    // 账号管理列表
#define IDC_GROUP_SELECTOR 1004  // 分组选择框
#define IDC_NEW_GROUP 1005       // 按钮3
#define IDC_FEE_STATISTICS 1006  // 按钮2
#define IDC_PLAIN_DISPLAY 1007   // 服务器明文
#define IDC_BACK_COLOUR 1008     // 颜色选择器1
#define IDC_TEXT_COLOUR 1009     // 颜色选择器2
#define IDC_SETTINGS 1010        // 按钮1
#define IDC_STATUS_BAR 1011      // 状态条
#define IDT_CHECK_TIMER 1        // 时钟_检测间隔
#define IDT_PROBE_RESULTS 2      // takes the probe results while a pass delivers them
#define IDT_FOLDER_QUIET 3       // reads changed register files once the folder is quiet

// Pop-up menus: one menu resource with the two menus as its sub-menus.
#define IDR_LIST_MENUS 100
#define IDM_CONNECT_SERVER 40001   // 连接服务器
#define IDM_ADD_SERVER 40002       // 添加服务器
#define IDM_MODIFY_SERVER 40003    // 修改服务器
#define IDM_DELETE_SERVER 40004    // 删除服务器
#define IDM_COPY_ADDRESS 40005     // 复制IP
#define IDM_REFRESH_LIST 40006     // 刷新列表
#define IDM_ADD_ACCOUNT 40011      // 添加账号
#define IDM_CHANGE_ACCOUNT 40012   // 修改账号
#define IDM_DELETE_ACCOUNT 40013   // 删除账号
#define IDM_IMPORT_SERVERS 40021   // 导入服务器...
#define IDM_EXPORT_SERVERS 40022   // 导出服务器...
#define IDM_RENAME_GROUP 40024     // 重命名分组...
#define IDM_DELETE_GROUP 40025     // 删除分组...
#define IDM_IMPORT_ACCOUNTS 40026  // 导入账号...
#define IDM_EXPORT_ACCOUNTS 40027  // 导出账号...
#define IDM_PASTE_SERVERS 40023    // Ctrl+V on the server list: the import of the clipboard's text

// The versions of the registers, at the end of each list's menu.
#define IDM_UNDO_SERVERS 40031      // 撤销 (server menu)
#define IDM_RESTORE_SERVERS 40032   // 恢复... (server menu)
#define IDM_UNDO_ACCOUNTS 40033     // 撤销 (account menu)
#define IDM_RESTORE_ACCOUNTS 40034  // 恢复... (account menu)

// Finding a record, in the menus of both lists.
#define IDM_FIND 40041       // 查找...: either list, the page on show
#define IDM_FIND_NEXT 40042  // 查找下一个

// Several rows at once.
#define IDM_SELECT_ALL 40043          // 全选: either list, the page on show
#define IDM_MOVE_TO_GROUP_NONE 40044  // the entry of 移动到分组 when there is no other group
// 移动到分组: one entry per other group, made when the menu opens.
#define IDM_MOVE_TO_GROUP_FIRST 41000
#define IDM_MOVE_TO_GROUP_LAST 41999
