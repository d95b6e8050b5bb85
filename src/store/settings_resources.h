// Identifiers of the settings window "功能设置" and its controls (range 200-229). The
// comment after each control gives its name in the window design.
#pragma once

#define IDD_SETTINGS 200
#define IDC_CONNECTION_GROUP 201        // 分组框1
#define IDC_FULL_SCREEN 202             // 单选框_全屏模式
#define IDC_WINDOW_MODE 203             // 单选框_窗口模式
#define IDC_CONNECTION_BAR 204          // 选择框_全屏连接栏
#define IDC_CLIPBOARD 205               // 选择框_剪贴板
#define IDC_RECONNECT 206               // 选择框_重连
#define IDC_COMPRESSION 207             // 选择框_压缩
#define IDC_WALLPAPER 208               // 选择框_桌面背景
#define IDC_FORCE_LOGIN_LABEL 209       // 透明标签1
#define IDC_FORCE_LOGIN 210             // 强制登录选项框
#define IDC_AUDIO_LABEL 211             // 透明标签2
#define IDC_AUDIO 212                   // 音频播放选项框
#define IDC_KEYS_LABEL 213              // 透明标签3
#define IDC_KEYS 214                    // 组合键选项框
#define IDC_SEPARATOR 215               // 分隔条1
#define IDC_PROBE_MODE_LABEL 216        // 透明标签4
#define IDC_PROBE_MODE 217              // 测速模式选项框
#define IDC_MASTER_PASSWORD_GROUP 218   // 主密码
#define IDC_MASTER_PASSWORD_STATE 219   // whether one is set
#define IDC_MASTER_PASSWORD_SET 220     // 设置...
#define IDC_MASTER_PASSWORD_CHANGE 221  // 更改...
#define IDC_MASTER_PASSWORD_OFF 222     // 关闭主密码
