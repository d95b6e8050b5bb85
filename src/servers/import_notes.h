// What the import window tells under its preview, besides the rows: the lines of a paste
// that are no server, the names no rule knows and the servers without an expiry date.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "servers/import_fields.h"

namespace tarnwick {

// The message that shows the other lines: "以下 5 行不是服务器，未导入：" and the lines, at
// most 40 of them and each cut after 120 characters, then how many more there are.
std::string OtherLinesText(std::span<const std::string> lines);

// "未识别的列：线路（作为备注）、机房": the names, each with the field the user gave it.
std::string UnknownNamesText(std::span<const std::string> names, const AssignedFields& assigned);

// "3 台没有到期时间，设为：" for the date picker after it.
std::string UndatedText(std::size_t servers);

// The names of both lists, each once, in their order.
std::vector<std::string> JoinedNames(std::span<const std::string> first,
                                     std::span<const std::string> second);

}  // namespace tarnwick
