/*
 * Tests UnreadableNotice::AfterLoad, which returns a notice text for a load that found a file
 * unreadable or in use and an empty text otherwise. It tells again only when the file or the
 * problem state differs from the last load. A readable or missing load clears what it remembers,
 * so the same problem is told once more after it.
 */
#include "store/unreadable_notice.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(UnreadableNoticeTest, TellsOncePerUnreadableLoadOfAFile) {
  UnreadableNotice notice;
  EXPECT_EQ(notice.AfterLoad("a.分组", RegisterLoad::kLoaded), "");
  EXPECT_EQ(notice.AfterLoad("a.分组", RegisterLoad::kUnreadable),
            "“a.分组”文件无法读取，已保留原文件，修改前会另存副本");
  // Reloading the same file in the same state tells nothing.
  EXPECT_EQ(notice.AfterLoad("a.分组", RegisterLoad::kUnreadable), "")
      << "a reload of the same file";
  EXPECT_NE(notice.AfterLoad("b.分组", RegisterLoad::kUnreadable), "") << "another file";
  // After another file was told, the first file's unreadable load is told again, so only the
  // latest file is remembered.
  EXPECT_NE(notice.AfterLoad("a.分组", RegisterLoad::kUnreadable), "") << "back to the first";
}

TEST(UnreadableNoticeTest, TellsAgainWhenTheFileTurnsUnreadableAfterAReadableLoad) {
  UnreadableNotice notice;
  EXPECT_NE(notice.AfterLoad("账号.数据", RegisterLoad::kUnreadable), "");
  EXPECT_EQ(notice.AfterLoad("账号.数据", RegisterLoad::kLoaded), "");
  // A missing load tells nothing, just as a readable one does.
  EXPECT_EQ(notice.AfterLoad("账号.数据", RegisterLoad::kMissing), "");
  EXPECT_NE(notice.AfterLoad("账号.数据", RegisterLoad::kUnreadable), "");
}

TEST(UnreadableNoticeTest, AFileInUseIsToldApartFromAnUnreadableOne) {
  UnreadableNotice notice;
  EXPECT_EQ(notice.AfterLoad("a.分组", RegisterLoad::kInUse),
            "“a.分组”文件正被其他程序使用，暂时无法打开；修改时会重新读取，不会覆盖它");
  EXPECT_EQ(notice.AfterLoad("a.分组", RegisterLoad::kInUse), "") << "a reload while in use";
  // Changing from in use to unreadable counts as a new problem and is told.
  EXPECT_NE(notice.AfterLoad("a.分组", RegisterLoad::kUnreadable), "") << "now unreadable";
  EXPECT_EQ(notice.AfterLoad("a.分组", RegisterLoad::kLoaded), "");
  EXPECT_NE(notice.AfterLoad("a.分组", RegisterLoad::kInUse), "") << "in use again";
}

}  // namespace
}  // namespace tarnwick
