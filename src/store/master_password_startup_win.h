// The data key at start-up. Without a master password it is read (or made) as ever
// (EstablishDataKey). With one, the window "主密码" asks for it before the lists are
// filled: a wrong password is told and asked again, and the third wrong one ends the run;
// so do "取消" and Esc, and a damaged section "主密码", which is told. A run that ends
// here has written nothing.
#pragma once

#include <optional>
#include <string_view>

#include "store/data_key.h"
#include "store/key_wrap.h"
#include "store/settings_file.h"

namespace tarnwick {

// nullopt when the run must end.
std::optional<DataKeyResult> EstablishRunDataKey(const SettingsFile& settings,
                                                 std::string_view pass_phrase, const KeyWrap& wrap);

}  // namespace tarnwick
