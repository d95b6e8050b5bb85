/*
 * Gets the run's data key. Without a master password it defers to EstablishDataKey. With a damaged
 * section it shows the problem and returns nullopt. With a sealed key it runs the prompt with no
 * owner and feeds each password to MasterPasswordUnlock, until the key opens, the user cancels, or
 * unlock gives up.
 */
#include "store/master_password_startup_win.h"

#include <windows.h>

#include <string>
#include <utility>

#include "base/secure_wipe.h"
#include "store/master_password.h"
#include "store/master_password_prompt_win.h"
#include "store/master_password_section.h"
#include "ui/wide_text_win.h"

namespace tarnwick {
namespace {

void TellAndEnd(const std::string& message) {
  MessageBoxW(nullptr, Widen(message).c_str(), L"Tarnwick", MB_OK | MB_ICONERROR);
}

// Asks for the password until it opens the key; nullopt when the run must end.
std::optional<std::string> AskForKey(const KeyWrap& wrap, SealedDataKey sealed) {
  MasterPasswordUnlock unlock(wrap, std::move(sealed));
  std::string key;
  // Moved out when it opened; whatever else it held is wiped.
  const WipeOnExit wipe_key(key);
  // Set only by kNoMore or kFailed. A cancel leaves it empty, so no message box follows.
  std::string final_message;
  MasterPasswordPrompt prompt(L"主密码", [&](std::string_view password) {
    MasterPasswordUnlock::Step step = unlock.Try(password);
    MasterPasswordPrompt::Reply reply;
    switch (step.result) {
      case MasterPasswordUnlock::Step::Result::kOpened:
        key = std::move(step.key);
        reply.action = MasterPasswordPrompt::Reply::Action::kAccept;
        break;
      case MasterPasswordUnlock::Step::Result::kWrong:
        // kWrong keeps the default kAskAgain, so the prompt clears the box and shows the message.
        reply.note = std::move(step.message);
        break;
      case MasterPasswordUnlock::Step::Result::kNoMore:
      case MasterPasswordUnlock::Step::Result::kFailed:
        final_message = std::move(step.message);
        reply.action = MasterPasswordPrompt::Reply::Action::kGiveUp;
        break;
    }
    return reply;
  });
  // The prompt has no owner here because no other window exists yet at start-up.
  if (prompt.ShowModal(nullptr)) {
    return key;
  }
  if (!final_message.empty()) {
    TellAndEnd(final_message);
  }
  return std::nullopt;
}

}  // namespace

std::optional<DataKeyResult> EstablishRunDataKey(const SettingsFile& settings,
                                                 std::string_view pass_phrase,
                                                 const KeyWrap& wrap) {
  MasterPasswordSection section = ReadMasterPasswordSection(settings);
  switch (section.state) {
    case MasterPasswordSection::State::kAbsent:
      return EstablishDataKey(settings, pass_phrase);
    case MasterPasswordSection::State::kDamaged:
      TellAndEnd(DamagedSectionMessage(section.problem));
      return std::nullopt;
    case MasterPasswordSection::State::kPresent:
      break;
  }
  std::optional<std::string> key = AskForKey(wrap, std::move(section.sealed));
  if (!key) {
    return std::nullopt;
  }
  DataKeyResult result;
  result.key = std::move(*key);
  return result;
}

}  // namespace tarnwick
