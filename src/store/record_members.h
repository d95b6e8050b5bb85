// The member names of the records of both registers, as the files store them. Every
// reader and writer of a record names its members through these.
#pragma once

#include <string_view>

namespace tarnwick {

namespace server_member {
inline constexpr std::string_view kAddress = "服务器地址";
inline constexpr std::string_view kPort = "端口";
inline constexpr std::string_view kUser = "用户名";
inline constexpr std::string_view kPassword = "密码";
inline constexpr std::string_view kRemark = "备注";
inline constexpr std::string_view kLocation = "归属";
inline constexpr std::string_view kExpiry = "到期时间";
inline constexpr std::string_view kFee = "费用";
}  // namespace server_member

namespace account_member {
inline constexpr std::string_view kAccount = "账号";
inline constexpr std::string_view kPassword = "密码";
inline constexpr std::string_view kFee = "费用";
inline constexpr std::string_view kRemark = "备注";
inline constexpr std::string_view kExpiry = "时间";
inline constexpr std::string_view kNotes = "记录";
}  // namespace account_member

}  // namespace tarnwick
