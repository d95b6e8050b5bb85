// The versions of the settings file kept in "备份" hold the data key as it was stored
// when they were kept: in its plain form, or sealed under an earlier master password. Once
// a master password is set or changed, such a version would open the registers without
// it, so those versions are removed.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarnwick {

// Whether the bytes of a settings file hold the data key: a "密钥" in "配置" or any
// value of the section "主密码".
bool HoldsDataKey(std::string_view settings_bytes);

// Overwrites and removes every version of the settings file (its path given) that holds
// the data key; other versions stay. False when such a version could not be removed.
bool RemoveKeyVersions(const std::filesystem::path& settings_file);

}  // namespace tarnwick
