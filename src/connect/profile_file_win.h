// The connection profile's file as the program makes it beside itself: under a name that
// no file there holds yet, so a user's own profile of that name is never replaced, and
// deleted only while the file under that name is still the one the program made.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace tarnwick {

class MadeProfileFile {
 public:
  // Makes "<profile_name>.rdp" in directory, or "<profile_name> (2).rdp" and so on when a
  // file of that name is there, holding the profile as code page 936 bytes (GB18030 for
  // characters outside it). nullopt when no file could be made.
  static std::optional<MadeProfileFile> Make(const std::filesystem::path& directory,
                                             std::string_view profile_name,
                                             std::string_view profile);

  MadeProfileFile(MadeProfileFile&& other) noexcept;
  MadeProfileFile& operator=(MadeProfileFile&& other) noexcept;
  MadeProfileFile(const MadeProfileFile&) = delete;
  MadeProfileFile& operator=(const MadeProfileFile&) = delete;
  // Deletes the file, unless another file has taken its name since.
  ~MadeProfileFile();

  const std::filesystem::path& file() const { return file_; }

 private:
  // Which file of which volume it is, as the file system tells them apart, with its size
  // and last-write time: a file system may give a new file the number of one deleted.
  struct Identity {
    DWORD volume = 0;
    DWORD index_high = 0;
    DWORD index_low = 0;
    DWORD size_high = 0;
    DWORD size_low = 0;
    DWORD written_high = 0;
    DWORD written_low = 0;
    bool operator==(const Identity&) const = default;
  };
  static std::optional<Identity> IdentityOf(HANDLE file);

  MadeProfileFile(std::filesystem::path file, Identity identity)
      : file_(std::move(file)), identity_(identity) {}
  void Delete();

  std::filesystem::path file_;
  Identity identity_;
};

}  // namespace tarnwick
