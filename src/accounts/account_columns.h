// The columns of the account list 账号管理列表 as the window design gives them, and the
// settings section that keeps their widths.
#pragma once

#include <array>
#include <string_view>

#include "ui/list_column.h"

namespace tarnwick {

inline constexpr std::array<ListColumn, 6> kAccountColumns{{
    {"账号/名称", 140, ColumnAlignment::kLeft},
    {"密码/卡密", 140, ColumnAlignment::kLeft},
    {"费用", 60, ColumnAlignment::kLeft},
    {"备注", 200, ColumnAlignment::kLeft},
    {"时间", 140, ColumnAlignment::kCentre},
    {"记录", 200, ColumnAlignment::kLeft},
}};

inline constexpr std::string_view kAccountListSection = "账号管理列表";

}  // namespace tarnwick
