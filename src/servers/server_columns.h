// The columns of the server list 远程桌面列表 as the window design gives them, and the
// settings section that keeps their widths.
#pragma once

#include <array>
#include <string_view>

#include "ui/list_column.h"

namespace tarnwick {

inline constexpr std::array<ListColumn, 9> kServerColumns{{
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

inline constexpr std::string_view kServerListSection = "远程桌面列表";

}  // namespace tarnwick
