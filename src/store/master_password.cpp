/*
 * Sets, changes and turns off the master password in the settings file, and runs the start-up
 * unlock with a limited number of tries. Setting and changing both end in SealAndStore: fresh
 * parameters, sealing through the KeyWrap, then one ChangeSettings call that adds the section
 * entries and takes out what the removals name, and last the removal of kept versions that still
 * hold the key. Changing and turning off first open the stored key through OpenStoredKey, which
 * turns the section's state and the open status into an outcome. Keys pass through StoredKey and
 * Step, whose destructors wipe them.
 */
#include "store/master_password.h"

#include <span>
#include <utility>

#include "base/secure_wipe.h"
#include "store/data_key.h"
#include "store/key_versions.h"
#include "store/secure_random.h"

namespace tarnwick {
namespace {

constexpr std::string_view kKeySection = "配置";
constexpr std::string_view kKeyName = "密钥";

// Each seal draws its own salt and nonce, so sealing the same key under the same password again
// still uses new parameters.
SealedDataKey FreshParameters(std::uint32_t iterations) {
  SealedDataKey parameters;
  FillSecureRandom(parameters.salt);
  FillSecureRandom(parameters.nonce);
  parameters.iterations = iterations;
  return parameters;
}

// Seals data_key under password with fresh parameters and writes the section, taking out
// whatever removals name, in one write.
MasterPasswordOutcome SealAndStore(const MasterPasswordStore& store, std::string_view data_key,
                                   std::string_view password,
                                   std::span<const SettingRemoval> removals) {
  SealedDataKey sealed = FreshParameters(store.iterations);
  // Seal reads the salt, nonce and count from sealed before its sealed member is filled.
  sealed.sealed = store.wrap.Seal(password, sealed, data_key);
  // This is checked before any write, so a failed seal leaves the file as it was.
  if (sealed.sealed.empty()) {
    return MasterPasswordOutcome::kCryptoFailed;
  }
  const MasterPasswordTexts texts = FormatMasterPasswordSection(sealed);
  // The new section and the removals go into a single ChangeSettings call instead of two writes.
  if (!store.settings.ChangeSettings(MasterPasswordEntries(texts), removals)) {
    return MasterPasswordOutcome::kNotWritten;
  }
  // Versions are cleaned only after the new section is written. If that cleaning fails, the
  // outcome still reports that the password was saved.
  return RemoveKeyVersions(store.settings.path()) ? MasterPasswordOutcome::kDone
                                                  : MasterPasswordOutcome::kDoneVersionsKept;
}

// The stored key opened with password; outcome kDone when it opened.
struct StoredKey {
  // key is filled only when outcome stays kDone.
  MasterPasswordOutcome outcome = MasterPasswordOutcome::kDone;
  std::string key;
  StoredKey() = default;
  StoredKey(const StoredKey&) = delete;
  StoredKey& operator=(const StoredKey&) = delete;
  ~StoredKey() { SecureWipe(key); }
};

void OpenStoredKey(const MasterPasswordStore& store, std::string_view password, StoredKey& out) {
  const MasterPasswordSection section = ReadMasterPasswordSection(store.settings);
  if (section.state == MasterPasswordSection::State::kAbsent) {
    out.outcome = MasterPasswordOutcome::kNotSet;
    return;
  }
  if (section.state == MasterPasswordSection::State::kDamaged) {
    out.outcome = MasterPasswordOutcome::kDamaged;
    return;
  }
  // The section's state is checked first, so Open runs only on a section that is present and
  // whole.
  OpenedDataKey opened = store.wrap.Open(password, section.sealed);
  switch (opened.status) {
    case OpenedDataKey::Status::kOpened:
      out.key = std::move(opened.key);
      out.outcome = MasterPasswordOutcome::kDone;
      return;
    case OpenedDataKey::Status::kRefused:
      out.outcome = MasterPasswordOutcome::kWrongPassword;
      return;
    case OpenedDataKey::Status::kFailed:
      out.outcome = MasterPasswordOutcome::kCryptoFailed;
      return;
  }
}

}  // namespace

// kDone and any value outside the listed cases give an empty text.
std::string_view MasterPasswordMessage(MasterPasswordOutcome outcome) {
  switch (outcome) {
    case MasterPasswordOutcome::kDone:
      return {};
    case MasterPasswordOutcome::kWrongPassword:
      return "主密码错误";
    case MasterPasswordOutcome::kEmptyPassword:
      return "主密码不能为空";
    case MasterPasswordOutcome::kDamaged:
      return "主密码数据已损坏，无法完成操作，config.ini 未修改";
    case MasterPasswordOutcome::kNotSet:
      return "尚未设置主密码";
    case MasterPasswordOutcome::kAlreadySet:
      return "已经设置了主密码";
    case MasterPasswordOutcome::kNoDataKey:
      return "本次运行没有可用的数据密钥，无法设置主密码";
    case MasterPasswordOutcome::kCryptoFailed:
      return "系统加密服务出错，config.ini 未修改";
    case MasterPasswordOutcome::kNotWritten:
      return "config.ini 无法写入，主密码未更改";
    case MasterPasswordOutcome::kDoneVersionsKept:
      return "主密码已保存，但 备份\\ 中含有数据密钥的旧 config.ini 无法删除，请手动删除";
  }
  return {};
}

// Only the first entry is tested for emptiness; an empty second entry against a non-empty first is
// reported as a mismatch.
std::string_view NewPasswordProblem(std::string_view first, std::string_view second) {
  if (first.empty()) {
    return "主密码不能为空";
  }
  if (first != second) {
    return "两次输入的主密码不一致";
  }
  return {};
}

MasterPasswordOutcome SetMasterPassword(const MasterPasswordStore& store, std::string_view data_key,
                                        std::string_view password) {
  // The password and the data key are checked before the file is read, so these two outcomes come
  // without any read.
  if (password.empty()) {
    return MasterPasswordOutcome::kEmptyPassword;
  }
  if (data_key.empty()) {
    return MasterPasswordOutcome::kNoDataKey;
  }
  const MasterPasswordSection section = ReadMasterPasswordSection(store.settings);
  // A section that is present is never overwritten here; changing it needs the old password.
  if (section.state == MasterPasswordSection::State::kPresent) {
    return MasterPasswordOutcome::kAlreadySet;
  }
  if (section.state == MasterPasswordSection::State::kDamaged) {
    return MasterPasswordOutcome::kDamaged;
  }
  // The plain key is taken out in the same write that adds the section.
  const SettingRemoval removals[] = {{kKeySection, kKeyName}};
  return SealAndStore(store, data_key, password, removals);
}

MasterPasswordOutcome ChangeMasterPassword(const MasterPasswordStore& store,
                                           std::string_view old_password,
                                           std::string_view new_password) {
  // An empty new password is refused before the old one is tried, so no key derivation runs for
  // it.
  if (new_password.empty()) {
    return MasterPasswordOutcome::kEmptyPassword;
  }
  StoredKey stored;
  OpenStoredKey(store, old_password, stored);
  if (stored.outcome != MasterPasswordOutcome::kDone) {
    return stored.outcome;
  }
  // No removals are passed; the section's entries are written again with the new salt, nonce and
  // sealed key.
  return SealAndStore(store, stored.key, new_password, {});
}

MasterPasswordOutcome TurnOffMasterPassword(const MasterPasswordStore& store,
                                            std::string_view password,
                                            std::string_view pass_phrase) {
  StoredKey stored;
  OpenStoredKey(store, password, stored);
  if (stored.outcome != MasterPasswordOutcome::kDone) {
    return stored.outcome;
  }
  // The encoded key is kept in a named string so that WipeOnExit can be tied to it for the rest of
  // the function.
  std::string encoded = EncodeKeyText(stored.key, pass_phrase);
  const WipeOnExit wipe_encoded(encoded);
  const SettingEntry entries[] = {{kKeySection, kKeyName, encoded}};
  const SettingRemoval removals[] = {{kMasterPasswordSection, {}}};
  // Unlike setting and changing, turning off removes no kept versions.
  return store.settings.ChangeSettings(entries, removals) ? MasterPasswordOutcome::kDone
                                                          : MasterPasswordOutcome::kNotWritten;
}

MasterPasswordUnlock::MasterPasswordUnlock(const KeyWrap& wrap, SealedDataKey sealed)
    : wrap_(wrap), sealed_(std::move(sealed)) {}

// Only a refused password costs a try. With three tries, two wrong passwords give kWrong with 2
// and then 1 try left, and the third gives kNoMore. A failure of the cryptography ends the run
// without using up a try.
MasterPasswordUnlock::Step MasterPasswordUnlock::Try(std::string_view password) {
  Step step;
  // Calls after the tries are used up return kNoMore without calling Open and without a message.
  if (tries_left_ == 0) {
    step.result = Step::Result::kNoMore;
    return step;
  }
  OpenedDataKey opened = wrap_.Open(password, sealed_);
  if (opened.status == OpenedDataKey::Status::kOpened) {
    step.result = Step::Result::kOpened;
    step.key = std::move(opened.key);
    return step;
  }
  if (opened.status == OpenedDataKey::Status::kFailed) {
    step.result = Step::Result::kFailed;
    step.message = "系统加密服务出错，无法解开数据密钥，程序将退出";
    return step;
  }
  --tries_left_;
  if (tries_left_ == 0) {
    step.result = Step::Result::kNoMore;
    step.message = "主密码连续三次错误，程序将退出";
    return step;
  }
  step.result = Step::Result::kWrong;
  step.message = "主密码错误，还可以再试 " + std::to_string(tries_left_) + " 次";
  return step;
}

std::string DamagedSectionMessage(std::string_view problem) {
  return "主密码数据已损坏：config.ini 中 [主密码] 的" + std::string(problem) +
         "。\n无法解开数据密钥，已保存的密码无法打开，程序将退出；未写入任何文件。\n"
         "请从 备份\\ 中恢复 config.ini 后再启动程序。";
}

}  // namespace tarnwick
