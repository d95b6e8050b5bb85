// A register file that another program holds open without sharing.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "fixtures/scratch_directory.h"
#include "servers/group_search_texts.h"
#include "servers/server_commands.h"
#include "store/account_document.h"
#include "store/file_io.h"
#include "store/pass_phrase.h"
#include "store/record_members.h"
#include "store/record_operations.h"

namespace tarnwick {
namespace {

// Opens the file for reading with share mode 0, so until Release every other open fails with a
// sharing violation, as when another program keeps the file to itself.
struct HeldFile {
  explicit HeldFile(const std::filesystem::path& file)
      : handle(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  // Resets the handle so that the destructor does not close it a second time.
  void Release() {
    if (handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
      handle = INVALID_HANDLE_VALUE;
    }
  }
  HANDLE handle;
};

const ServerRecordTexts kNewServer{"10.0.0.9", "3389", "u", "", "新", "", "", ""};

TEST(RegisterInUseTest, AGroupHeldByAnotherProgramIsNotSavedOverAndTheAddLandsAfterItLetsGo) {
  ScratchDirectory directory;
  const std::string pass_phrase(kDefaultPassPhrase);
  const std::filesystem::path file = directory.path() / PathFromUtf8("A.分组");
  {
    // Scoped so that the writer is gone before the file is held.
    AccountDocument writer(directory.path(), pass_phrase);
    for (const char* address : {"10.0.0.1", "10.0.0.2"}) {
      const RecordField fields[] = {{"服务器地址", address}};
      ASSERT_TRUE(AppendRecord(writer.servers(), fields));
    }
    ASSERT_TRUE(writer.SaveServerGroupAs("A").saved);
  }
  // Kept to show later that the refused add left the file's bytes unchanged.
  const std::string bytes_before = ReadWholeFile(file).value();

  AccountDocument documents(directory.path(), pass_phrase);
  // Held before the load, so the load meets the sharing violation.
  HeldFile held(file);
  ASSERT_NE(held.handle, INVALID_HANDLE_VALUE);
  // A held file reads as kInUse and leaves the group empty in memory.
  EXPECT_EQ(documents.LoadServerGroup("A"), RegisterLoad::kInUse);
  EXPECT_EQ(RecordCount(documents.servers()), 0u);
  // With the group not loaded, AddServer does not write over the file and reports kNotOpened.
  EXPECT_EQ(AddServer(documents, kNewServer).outcome, SaveOutcome::kNotOpened);

  held.Release();
  EXPECT_EQ(ReadWholeFile(file), bytes_before);
  // Once the file is let go, the saved group holds the two earlier records followed by the new one
  // at index 2.
  EXPECT_EQ(AddServer(documents, kNewServer).outcome, SaveOutcome::kSaved);
  AccountDocument reader(directory.path(), pass_phrase);
  reader.LoadServerGroup("A");
  ASSERT_EQ(RecordCount(reader.servers()), 3u);
  EXPECT_EQ(reader.servers().GetText("[0].服务器地址"), "10.0.0.1");
  EXPECT_EQ(reader.servers().GetText("[2].服务器地址"), "10.0.0.9");
  // Only the group file remains in the folder: no temporary or backup copy was left.
  EXPECT_EQ(std::ranges::count_if(std::filesystem::directory_iterator(directory.path()),
                                  [](const auto& entry) { return entry.is_regular_file(); }),
            1)
      << "nothing kept aside";
}

// A group read for the search while another program held it is searched once it lets go,
// though the file itself did not change.
TEST(RegisterInUseTest, AGroupHeldWhileReadForTheSearchIsReadAgainOnceLetGo) {
  ScratchDirectory directory;
  const std::string pass_phrase(kDefaultPassPhrase);
  const std::filesystem::path file = directory.path() / PathFromUtf8("A.分组");
  {
    AccountDocument writer(directory.path(), pass_phrase);
    const RecordField fields[] = {{server_member::kAddress, "10.0.0.1"},
                                  {server_member::kRemark, "held"}};
    ASSERT_TRUE(AppendRecord(writer.servers(), fields));
    ASSERT_TRUE(writer.SaveServerGroupAs("A").saved);
  }
  // Settled long ago, so that a file as read is not read again.
  std::filesystem::last_write_time(
      file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
  GroupSearchTexts kept;
  // Held before the background read, so that read fails.
  HeldFile held(file);
  ASSERT_NE(held.handle, INVALID_HANDLE_VALUE);
  kept.ReadAheadInBackground(directory.path(), pass_phrase, std::vector<std::string>{"A"});
  // Waits for the background read, so the check below sees its result.
  kept.FinishReadingAhead();
  // While the file is held, the group yields no search texts.
  EXPECT_EQ(kept.Of(directory.path(), pass_phrase, "A")->size(), 0u);
  held.Release();
  // The test expects Of to read the group again, though its write time is unchanged, and to find
  // the one record holding held.
  const std::shared_ptr<const SearchTexts> texts = kept.Of(directory.path(), pass_phrase, "A");
  ASSERT_EQ(texts->size(), 1u);
  EXPECT_TRUE(texts->Holds(0, "held"));
}

}  // namespace
}  // namespace tarnwick
