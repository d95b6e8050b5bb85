/*
 * Creates the profile file with CREATE_NEW under the first free numbered name and records which
 * file it created through IdentityOf. Later the file is deleted only when the file now under that
 * name has the same identity. Destructor, move assignment and Delete share one rule: an empty
 * file_ means there is nothing to delete.
 */
#include "connect/profile_file_win.h"

#include <string>
#include <utility>

#include "base/kernel_handle_win.h"
#include "connect/rdp_profile.h"
#include "store/file_io.h"
#include "store/text_codec.h"

namespace tarnwick {
namespace {

// Marks the open file for deletion once every handle to it is closed.
bool DeleteOnClose(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  // Setting the disposition needs DELETE access, which both CreateFileW calls here request.
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition)) !=
         FALSE;
}

}  // namespace

std::optional<MadeProfileFile::Identity> MadeProfileFile::IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information)) {
    return std::nullopt;
  }
  return Identity{information.dwVolumeSerialNumber,
                  information.nFileIndexHigh,
                  information.nFileIndexLow,
                  information.nFileSizeHigh,
                  information.nFileSizeLow,
                  information.ftLastWriteTime.dwHighDateTime,
                  information.ftLastWriteTime.dwLowDateTime};
}

std::optional<MadeProfileFile> MadeProfileFile::Make(const std::filesystem::path& directory,
                                                     std::string_view profile_name,
                                                     std::string_view profile) {
  const std::string bytes = Utf8ToAnsi(profile);
  std::optional<MadeProfileFile> made;
  const auto make = [&](const std::string& file_name) {
    const std::filesystem::path file = directory / PathFromUtf8(file_name);
    // CREATE_NEW never opens a file that is there already, whoever made it.
    KernelHandle handle(CreateFileW(file.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
      const DWORD error = GetLastError();
      // kTaken sends MakeProfileFile on to the next numbered name; any other error ends the
      // attempt.
      return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? ProfileFileMade::kTaken
                                                                         : ProfileFileMade::kFailed;
    }
    DWORD written = 0;
    // A short write counts as a failure, just like a failed call.
    const bool wrote = WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                 &written, nullptr) &&
                       written == bytes.size();
    const std::optional<Identity> identity = wrote ? IdentityOf(handle.get()) : std::nullopt;
    // The last-write time set explicitly stays as it is when the handle closes.
    const FILETIME last_write{identity ? identity->written_low : 0,
                              identity ? identity->written_high : 0};
    if (!identity || !SetFileTime(handle.get(), nullptr, nullptr, &last_write)) {
      // A file that was created but not fully written or stamped is removed when the handle
      // closes, so no partial profile is left behind.
      DeleteOnClose(handle.get());
      return ProfileFileMade::kFailed;
    }
    made = MadeProfileFile(file, *identity);
    return ProfileFileMade::kMade;
  };
  return MakeProfileFile(profile_name, make) ? std::move(made) : std::nullopt;
}

MadeProfileFile::MadeProfileFile(MadeProfileFile&& other) noexcept
    : file_(std::exchange(other.file_, {})), identity_(other.identity_) {}

MadeProfileFile& MadeProfileFile::operator=(MadeProfileFile&& other) noexcept {
  if (this != &other) {
    // The file this object held is deleted before it takes over the other one.
    Delete();
    file_ = std::exchange(other.file_, {});
    identity_ = other.identity_;
  }
  return *this;
}

MadeProfileFile::~MadeProfileFile() {
  Delete();
}

void MadeProfileFile::Delete() {
  if (file_.empty()) {
    return;
  }
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link under the name itself rather than its target, and
  // the full share mode lets the open succeed while the client still has the file open.
  const KernelHandle handle(CreateFileW(file_.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr));
  // Clearing first means the delete is tried only once, even when the open fails.
  file_.clear();
  if (!handle.valid()) {
    return;
  }
  // A different volume, index, size or last-write time means another file holds the name now, and
  // that file is left in place.
  if (IdentityOf(handle.get()) == identity_) {
    DeleteOnClose(handle.get());
  }
}

}  // namespace tarnwick
