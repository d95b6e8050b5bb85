// Identifiers of the resources and controls of Tarnwick's windows. The comment after each
// control gives its name in the window design.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDI_TARNWICK 1
#define IDI_OFFLINE 2
#define IDI_ONLINE 3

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

// Pop-up menus: one menu resource with the two menus as its sub-menus.
#define IDR_LIST_MENUS 100
#define IDM_CONNECT_SERVER 40001  // 连接服务器
#define IDM_ADD_SERVER 40002      // 添加服务器
#define IDM_MODIFY_SERVER 40003   // 修改服务器
#define IDM_DELETE_SERVER 40004   // 删除服务器
#define IDM_COPY_ADDRESS 40005    // 复制IP
#define IDM_REFRESH_LIST 40006    // 刷新列表
#define IDM_ADD_ACCOUNT 40011     // 添加账号
#define IDM_CHANGE_ACCOUNT 40012  // 修改账号
#define IDM_DELETE_ACCOUNT 40013  // 删除账号

// Settings window "功能设置".
#define IDD_SETTINGS 200
#define IDC_CONNECTION_GROUP 201   // 分组框1
#define IDC_FULL_SCREEN 202        // 单选框_全屏模式
#define IDC_WINDOW_MODE 203        // 单选框_窗口模式
#define IDC_CONNECTION_BAR 204     // 选择框_全屏连接栏
#define IDC_CLIPBOARD 205          // 选择框_剪贴板
#define IDC_RECONNECT 206          // 选择框_重连
#define IDC_COMPRESSION 207        // 选择框_压缩
#define IDC_WALLPAPER 208          // 选择框_桌面背景
#define IDC_FORCE_LOGIN_LABEL 209  // 透明标签1
#define IDC_FORCE_LOGIN 210        // 强制登录选项框
#define IDC_AUDIO_LABEL 211        // 透明标签2
#define IDC_AUDIO 212              // 音频播放选项框
#define IDC_KEYS_LABEL 213         // 透明标签3
#define IDC_KEYS 214               // 组合键选项框
#define IDC_SEPARATOR 215          // 分隔条1
#define IDC_PROBE_MODE_LABEL 216   // 透明标签4
#define IDC_PROBE_MODE 217         // 测速模式选项框

// Input box.
#define IDD_INPUT_BOX 300
#define IDC_INPUT_PROMPT 301
#define IDC_INPUT_TEXT 302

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

// Account editor "编辑". Its button 按钮_编辑 is the dialog's IDOK.
#define IDD_ACCOUNT_EDITOR 500
#define IDC_ACCOUNT_BASICS 501         // 分组框2
#define IDC_ACCOUNT_NAME 502           // 编辑框_账号
#define IDC_ACCOUNT_PASSWORD 503       // 编辑框_密码
#define IDC_ACCOUNT_SHOW_PASSWORD 504  // 密码明文
#define IDC_ACCOUNT_SPECIALS 505       // 分组框1
#define IDC_ACCOUNT_REMARK 506         // 编辑框_备注
#define IDC_ACCOUNT_DATE 507           // 日期框1
#define IDC_ACCOUNT_FEE 508            // 编辑框_费用
#define IDC_ACCOUNT_NOTES 509          // 编辑框_记录
