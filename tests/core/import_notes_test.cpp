#include "servers/import_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(ImportNotesTest, TheOtherLinesAreShownUpToFortyEachCutAfter120Characters) {
  EXPECT_EQ(OtherLinesText(std::vector<std::string>{"您好：", "客服小王"}),
            "以下 2 行不是服务器，未导入：\r\n\r\n您好：\r\n客服小王");
  std::vector<std::string> many(45, "行");
  many[0] = std::string(130, 'x');
  many[1] = std::string(119, 'y') + "长长";
  const std::string text = OtherLinesText(many);
  EXPECT_NE(text.find("\r\n" + std::string(120, 'x') + "…\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n" + std::string(119, 'y') + "长…\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n行\r\n……另有 5 行")) << text;
}

TEST(ImportNotesTest, TheUnknownNamesAreToldWithTheFieldsGivenThem) {
  const std::vector<std::string> names = {"线路", "机房"};
  EXPECT_EQ(UnknownNamesText(names, {}), "未识别的列：线路、机房");
  EXPECT_EQ(UnknownNamesText(names, {{"机房", ImportField::kLocation}}),
            "未识别的列：线路、机房（作为归属）");
  EXPECT_EQ(JoinedNames(names, std::vector<std::string>{"机房", "带宽"}),
            (std::vector<std::string>{"线路", "机房", "带宽"}));
  EXPECT_EQ(UndatedText(3), "3 台没有到期时间，设为：");
}

}  // namespace
}  // namespace tarnwick
