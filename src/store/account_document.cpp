#include "store/account_document.h"

#include <system_error>
#include <utility>

#include "store/byte_text.h"
#include "store/file_io.h"
#include "store/group_cipher.h"
#include "store/group_file_name.h"
#include "store/text_codec.h"
#include "store/unreadable_copy.h"

namespace tarnwick {
namespace {

// The bytes of a register file: empty when it does not exist, nullopt when it exists but
// cannot be read.
std::optional<std::string> ReadRegisterFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    return error ? std::nullopt : std::optional<std::string>(std::string());
  }
  return ReadWholeFile(file);
}

// Parses the file's text into the document; true when the file held something that
// did not load.
bool LoadRegister(JsonDocument& document, const std::optional<std::string>& bytes,
                  std::string_view ansi_text) {
  const bool loaded = document.Parse(AnsiToUtf8(ansi_text));
  return !loaded && (!bytes || !bytes->empty());
}

}  // namespace

AccountDocument::AccountDocument(std::filesystem::path program_directory, std::string pass_phrase)
    : program_directory_(std::move(program_directory)), pass_phrase_(std::move(pass_phrase)) {}

std::filesystem::path AccountDocument::AccountFilePath() const {
  return program_directory_ / PathFromUtf8(kAccountFileName);
}

void AccountDocument::LoadServerGroup(std::string_view group) {
  unreadable_group_file_.reset();
  const auto file = GroupFilePath(program_directory_, group);
  if (!file) {
    servers_.Parse({});
    return;
  }
  const auto bytes = ReadRegisterFile(*file);
  const std::string text = bytes ? DecryptGroupFile(*bytes, pass_phrase_) : std::string();
  if (LoadRegister(servers_, bytes, text)) {
    unreadable_group_file_ = *file;
  }
}

GroupSaveResult AccountDocument::SaveServerGroup(std::string_view selected_group) {
  const bool none_selected = selected_group.empty();
  const auto file =
      GroupFilePath(program_directory_, none_selected ? kDefaultGroupName : selected_group);
  if (!file) {
    return {};
  }
  const std::string bytes = EncryptGroupFile(Utf8ToAnsi(servers_.ToText()), pass_phrase_);
  if (unreadable_group_file_ == *file) {
    if (!KeepUnreadableCopy(*file)) {
      return {};
    }
    unreadable_group_file_.reset();
  }
  const bool saved = WriteFileAtomically(*file, bytes);
  return {saved, saved && none_selected};
}

void AccountDocument::LoadAccountDocument() {
  const auto bytes = ReadRegisterFile(AccountFilePath());
  unreadable_account_file_ =
      LoadRegister(accounts_, bytes, bytes ? TextBeforeZero(*bytes) : std::string());
}

bool AccountDocument::SaveAccountDocument() {
  const std::filesystem::path file = AccountFilePath();
  if (unreadable_account_file_) {
    if (!KeepUnreadableCopy(file)) {
      return false;
    }
    unreadable_account_file_ = false;
  }
  return WriteFileAtomically(file, Utf8ToAnsi(accounts_.ToText()));
}

}  // namespace tarnwick
