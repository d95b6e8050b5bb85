// The note of a list read again for a change made outside: shown for a few seconds in
// place of the status bar's usual text, then gone.
#include "app/passing_note.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(PassingNoteTest, ANoteLastsItsTimeThenTheUsualTextComesBack) {
  PassingNote note;
  EXPECT_EQ(note.TextAt(1000, "2 台服务器即将到期"), "2 台服务器即将到期");
  note.Show(GroupReadAgainNote("g"), 1000);
  EXPECT_EQ(note.TextAt(1000, "usual"), "已重新读取：分组文件“g”已被其他程序修改");
  EXPECT_EQ(note.TextAt(1000 + kPassingNoteMilliseconds - 1, "usual"),
            "已重新读取：分组文件“g”已被其他程序修改");
  EXPECT_EQ(note.TextAt(1000 + kPassingNoteMilliseconds, "usual"), "usual");

  // A later note takes the place of the first, with a time of its own.
  note.Show(std::string(kAccountsReadAgainNote), 3000);
  EXPECT_EQ(note.TextAt(3000 + kPassingNoteMilliseconds - 1, ""), kAccountsReadAgainNote);
  EXPECT_EQ(note.TextAt(3000 + kPassingNoteMilliseconds, "usual"), "usual");
  // A clock that went back shows the usual text rather than a note for ever.
  EXPECT_EQ(note.TextAt(2000, "usual"), "usual");
}

}  // namespace
}  // namespace tarnwick
