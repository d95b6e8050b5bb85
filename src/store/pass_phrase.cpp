/*
 * Reads the group-file pass phrase from the settings, converting a set phrase to ANSI bytes and
 * using the default when the value is empty or missing.
 */
#include "store/pass_phrase.h"

#include "store/text_codec.h"

namespace tarnwick {

std::string ReadPassPhrase(const SettingsFile& settings) {
  const std::string phrase = settings.ReadSetting("配置", "分组口令");
  return phrase.empty() ? std::string(kDefaultPassPhrase) : Utf8ToAnsi(phrase);
}

}  // namespace tarnwick
