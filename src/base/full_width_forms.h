// Typed numbers and dates may come in the full-width forms of Chinese input methods.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The UTF-8 text with the full-width digits ０-９, the full-width signs ＋ and － and the
// ideographic space read as their ASCII forms; every other byte is kept as it is.
std::string FoldFullWidthForms(std::string_view utf8);

}  // namespace tarnwick
