#include "store/account_document.h"

#include <system_error>
#include <utility>

#include "store/byte_text.h"
#include "store/file_io.h"
#include "store/group_cipher.h"
#include "store/group_file_name.h"
#include "store/record_operations.h"
#include "store/text_codec.h"
#include "store/unreadable_copy.h"
#include "store/write_back_check.h"

namespace tarnwick {
namespace {

struct RegisterFile {
  RegisterLoad state = RegisterLoad::kMissing;  // kLoaded when the bytes were read
  std::string bytes;
};

RegisterFile ReadRegisterFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    return {error ? RegisterLoad::kUnreadable : RegisterLoad::kMissing, {}};
  }
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) {
    return {RegisterLoad::kUnreadable, {}};
  }
  return {RegisterLoad::kLoaded, std::move(*bytes)};
}

// Parses the file's text (its bytes, deciphered for a group, up to the first zero byte)
// into the document.
RegisterLoad LoadRegister(JsonDocument& document, const RegisterFile& file,
                          std::string_view ansi_text,
                          std::span<const std::string_view> record_keys) {
  const std::string utf8 = AnsiToUtf8(ansi_text);
  JsonParseError parse;
  document.Parse(utf8, /*literal=*/false, &parse);
  if (file.state != RegisterLoad::kLoaded) {
    return file.state;
  }
  const RegisterText text{ansi_text, ansi_text.size() + 1 < file.bytes.size(), utf8};
  return SaveKeepsEverything(text, document, parse, record_keys) ? RegisterLoad::kLoaded
                                                                 : RegisterLoad::kUnreadable;
}

std::size_t Digest(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes);
}

}  // namespace

AccountDocument::AccountDocument(std::filesystem::path program_directory, std::string pass_phrase,
                                 const FileWriteSteps& steps)
    : program_directory_(std::move(program_directory)),
      pass_phrase_(std::move(pass_phrase)),
      steps_(&steps) {}

std::filesystem::path AccountDocument::AccountFilePath() const {
  return program_directory_ / PathFromUtf8(kAccountFileName);
}

RegisterLoad AccountDocument::LoadServerGroup(std::string_view group) {
  whole_group_file_.reset();
  const auto path = GroupFilePath(program_directory_, group);
  if (!path) {
    servers_.Parse({});
    return RegisterLoad::kMissing;
  }
  const RegisterFile file = ReadRegisterFile(*path);
  const RegisterLoad load =
      LoadRegister(servers_, file, DecryptGroupFile(file.bytes, pass_phrase_), kServerRecordKeys);
  return Classify(*path, file.bytes, load, whole_group_file_);
}

GroupSaveResult AccountDocument::SaveServerGroup(std::string_view selected_group) {
  const bool none_selected = selected_group.empty();
  const auto file =
      GroupFilePath(program_directory_, none_selected ? kDefaultGroupName : selected_group);
  if (!file) {
    return {};
  }
  const std::string bytes = EncryptGroupFile(Utf8ToAnsi(servers_.ToText()), pass_phrase_);
  const bool saved = SaveRegister(*file, bytes, whole_group_file_);
  return {saved, saved && none_selected};
}

RegisterLoad AccountDocument::LoadAccountDocument() {
  whole_account_file_.reset();
  const std::filesystem::path path = AccountFilePath();
  const RegisterFile file = ReadRegisterFile(path);
  const RegisterLoad load =
      LoadRegister(accounts_, file, TextBeforeZero(file.bytes), kAccountRecordKeys);
  return Classify(path, file.bytes, load, whole_account_file_);
}

bool AccountDocument::SaveAccountDocument() {
  return SaveRegister(AccountFilePath(), Utf8ToAnsi(accounts_.ToText()), whole_account_file_);
}

RegisterLoad AccountDocument::Classify(const std::filesystem::path& file, std::string_view bytes,
                                       RegisterLoad load, WholeFile& whole) const {
  if (load == RegisterLoad::kUnreadable && !bytes.empty()) {
    const auto saved = saved_.find(file);
    if (saved != saved_.end() && saved->second == Digest(bytes)) {
      load = RegisterLoad::kLoaded;
    }
  }
  if (load != RegisterLoad::kUnreadable) {
    whole = file;
  }
  return load;
}

bool AccountDocument::SaveRegister(const std::filesystem::path& file, std::string_view bytes,
                                   WholeFile& whole) {
  if (whole != file) {
    if (!KeepUnreadableCopy(file, LocalClock(), *steps_)) {
      return false;
    }
    whole = file;
  }
  if (!WriteFileAtomically(file, bytes, *steps_)) {
    return false;
  }
  saved_[file] = Digest(bytes);
  return true;
}

}  // namespace tarnwick
