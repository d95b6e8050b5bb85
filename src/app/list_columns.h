// The columns of the two lists of the main window, as the window design gives them
// (width in pixels at 96 DPI).
#pragma once

#include <array>
#include <string_view>

namespace tarnwick {

enum class ColumnAlignment { kLeft, kCentre };

struct ColumnSpec {
  std::string_view title;
  int width;
  ColumnAlignment alignment;
};

inline constexpr std::array<ColumnSpec, 9> kServerColumns{{
    {"服务器地址", 140, ColumnAlignment::kLeft},
    {"端口", 60, ColumnAlignment::kCentre},
    {"用户名", 100, ColumnAlignment::kCentre},
    {"状态", 50, ColumnAlignment::kCentre},
    {"延迟", 50, ColumnAlignment::kCentre},
    {"备注", 200, ColumnAlignment::kLeft},
    {"时间", 140, ColumnAlignment::kCentre},
    {"归属", 200, ColumnAlignment::kLeft},
    {"费用", 60, ColumnAlignment::kLeft},
}};

inline constexpr std::array<ColumnSpec, 6> kAccountColumns{{
    {"账号/名称", 140, ColumnAlignment::kLeft},
    {"密码/卡密", 140, ColumnAlignment::kLeft},
    {"费用", 60, ColumnAlignment::kLeft},
    {"备注", 200, ColumnAlignment::kLeft},
    {"时间", 140, ColumnAlignment::kCentre},
    {"记录", 200, ColumnAlignment::kLeft},
}};

// Settings sections that keep the column widths of each list.
inline constexpr std::string_view kServerListSection = "远程桌面列表";
inline constexpr std::string_view kAccountListSection = "账号管理列表";

}  // namespace tarnwick
