// One running copy per program folder. The first copy started in a folder holds a named
// mutex made from the folder's path and publishes its main window in a small named file
// mapping; a later start in the same folder brings that window to the front and ends.
// Copies in different folders run side by side.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace tarnwick {

// The name of the folder's mutex: "Local\Tarnwick-" and a digest of the folder's full,
// final path in capitals, so that every spelling of one folder gives the same name.
std::wstring ProgramFolderObjectName(const std::filesystem::path& folder);

class ProgramFolderClaim {
 public:
  explicit ProgramFolderClaim(const std::filesystem::path& folder);
  ProgramFolderClaim(const ProgramFolderClaim&) = delete;
  ProgramFolderClaim& operator=(const ProgramFolderClaim&) = delete;
  ~ProgramFolderClaim();

  // Whether this process holds the folder.
  bool held() const { return held_; }
  // For the copy that holds the folder: makes its main window known to later starts.
  void PublishWindow(HWND window);
  // For a later copy: waits until the holder's window is published and brings it to the
  // front (restored when minimised), or until the holder ends, when this process holds
  // the folder from then on. True when the holder's window was brought to the front or
  // the holder stays without a window for too long (told in a message box): this copy
  // must end then.
  bool BringHolderToFront();

 private:
  bool OpenMapping();

  std::wstring name_;
  HANDLE mutex_ = nullptr;
  HANDLE mapping_ = nullptr;
  volatile LONG64* published_ = nullptr;  // the holder's window handle; 0 until published
  bool held_ = false;
};

}  // namespace tarnwick
