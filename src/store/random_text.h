// Random texts from a choice of character classes; the data key is made this way.
#pragma once

#include <string>

namespace tarnwick {

// Character classes of RandomText, to be added together.
inline constexpr int kRandomDigits = 1;
inline constexpr int kRandomLowerCase = 2;
inline constexpr int kRandomUpperCase = 4;
inline constexpr int kRandomPunctuation = 8;

// length characters, each drawn uniformly from the alphabet of the classes: the digits,
// then "a".."z", "A".."Z" and the 33 printable ASCII characters that are neither
// letters nor digits (space first), each part only when its class is chosen. Other bits
// of classes are ignored; no class at all means digits. The draws come from the
// system's cryptographic random source. Empty for a length below 1.
std::string RandomText(int length, int classes);

}  // namespace tarnwick
