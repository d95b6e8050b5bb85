// The pass phrase of the group files and of the data-key tag. It comes from the settings
// file (section "配置", key "分组口令") so that a user can choose their own; without that
// key it is the phrase every earlier group file was written with. It is never written.
// Group files and the stored data key written under one phrase do not read under another.
#pragma once

#include <string>
#include <string_view>

#include "store/settings_file.h"

namespace tarnwick {

inline constexpr std::string_view kDefaultPassPhrase = "5729403862";

// The pass phrase as the bytes the ciphers hash (the file's code-page bytes of the
// setting); the default when the key is missing or empty.
std::string ReadPassPhrase(const SettingsFile& settings);

}  // namespace tarnwick
