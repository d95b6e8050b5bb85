/*
 * Tests the list cells and figures built from a JSON register of servers or accounts.
 * BuildServerRows and BuildAccountRows read the register against a fixed clock to give each row an
 * expiry state, together with counts. The helpers for cell text, status text and probe targets
 * then take the document and those rows together. SumFees, FeeStatisticsText and ExpiryNotice turn
 * the same dates and fees into totals and notices. Days are counted from kToday, so each expected
 * day count below is that date's distance from 2024-05-03.
 */
#include <gtest/gtest.h>

#include <string>

#include "accounts/account_rows.h"
#include "base/fixed_clock.h"
#include "monitor/expiry_cells.h"
#include "monitor/expiry_notice.h"
#include "monitor/fee_statistics.h"
#include "servers/server_rows.h"
#include "store/field_cipher.h"

namespace tarnwick {
namespace {

// Forty characters, the length of a data key, used to encipher password fields and read them back.
constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";

// 2024-05-03 00:00.
constexpr double kToday = 45415.0;

// A parse failure is not checked here; some tests feed text that does not parse and expect no
// rows.
JsonDocument Parsed(std::string_view text) {
  JsonDocument document;
  document.Parse(text);
  return document;
}

TEST(ServerRows, ExpiryMarkingCountsAndStatusText) {
  const FixedClock clock(kToday);
  const JsonDocument servers =
      Parsed(R"([{"服务器地址":"10.0.0.1","端口":"3389","用户名":"administrator","备注":"香港",)"
             R"("归属":"香港","到期时间":"2024-05-13","费用":"100"},)"
             R"({"服务器地址":"10.0.0.2","端口":"3390","到期时间":"2024-05-06"},)"
             R"({"服务器地址":"10.0.0.3","到期时间":"2024-05-03"},)"
             R"({"服务器地址":"10.0.0.4","到期时间":"2024-05-10"},)"
             R"({"服务器地址":"10.0.0.5","到期时间":"2024-05-09"},)"
             R"({"服务器地址":"10.0.0.6","到期时间":""}])");
  const ServerRows rows = BuildServerRows(servers, clock);
  ASSERT_EQ(rows.rows.size(), 6u);
  const auto time = [&](std::size_t row) {
    return ServerCellText(servers, rows, row, kServerTimeColumn, false);
  };
  EXPECT_EQ(time(0), "2024-05-13[10天]");
  EXPECT_EQ(time(1), "2024-05-06[3天]");
  EXPECT_EQ(time(2), "2024-05-03[0天]");
  // An empty date still shows a bracketed day count, with no date before it.
  EXPECT_EQ(time(5), "[-702849天]");
  // The dates give 10, 3, 0, 7 and 6 days and one has none. The rows at 3 and 6 days count as soon
  // while those at 7 and 10 are normal, and 0 days or a missing date count as expired.
  const ExpiryState expected[] = {ExpiryState::Normal, ExpiryState::Soon, ExpiryState::Expired,
                                  ExpiryState::Normal, ExpiryState::Soon, ExpiryState::Expired};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(rows.rows[i].state, expected[i]) << "row " << i;
  }
  // Two soon rows give the renew count and two expired rows give the stopped count, out of six.
  EXPECT_EQ(ServerStatusText(rows.counts), "服务器[总数:6 续费:2 停用:2]");
  // Only soon and expired rows get a colour; a normal row keeps the list's default.
  EXPECT_EQ(ExpiryCellColour(ExpiryState::Soon), (CellColour{0x000000, 0x0000FF}));
  EXPECT_EQ(ExpiryCellColour(ExpiryState::Expired), (CellColour{0x000000, 0x808080}));
  EXPECT_EQ(ExpiryCellColour(ExpiryState::Normal), std::nullopt);
}

TEST(ServerRows, CellsMaskedUnlessPlainAndMissingFieldsEmpty) {
  const JsonDocument servers =
      Parsed(R"([{"服务器地址":"10.0.0.1","端口":3389,"用户名":"u","到期时间":"2024-06-01"}])");
  const ServerRows rows = BuildServerRows(servers, FixedClock(kToday));
  const auto cell = [&](int column, bool plain) {
    return ServerCellText(servers, rows, 0, column, plain);
  };
  // Masked by default: the address and the port show as stars, even though the port is stored as a
  // number.
  EXPECT_EQ(cell(kServerAddressColumn, false), "***.***.***.***");
  EXPECT_EQ(cell(kServerPortColumn, false), "*****");
  EXPECT_EQ(cell(kServerAddressColumn, true), "10.0.0.1");
  EXPECT_EQ(cell(kServerPortColumn, true), "3389");
  // The user name is shown as it is, masked or not.
  EXPECT_EQ(cell(kServerUserColumn, false), "u");
  EXPECT_EQ(cell(kServerLocationColumn, true), "");
  EXPECT_EQ(cell(kServerStatusColumn, true), "");
  // Row 1 does not exist in a one-row register and gives an empty cell rather than failing.
  EXPECT_EQ(ServerCellText(servers, rows, 1, kServerUserColumn, true), "");
}

TEST(ServerRows, ProbeTargetsAreTheAddressAndPortOfEveryRow) {
  const JsonDocument servers =
      Parsed(R"([{"服务器地址":"10.0.0.1","端口":"3390"},{"服务器地址":"h.example","端口":3389},)"
             R"({"端口":"x"},7])");
  // Ports stored as text and as a number both parse. A port that is not a number gives 0, and an
  // element that is not an object still gets a target carrying its row.
  const std::vector<ProbeTarget> targets =
      ServerProbeTargets(servers, BuildServerRows(servers, FixedClock(kToday)));
  ASSERT_EQ(targets.size(), 4u);
  EXPECT_EQ(targets[0].host, "10.0.0.1");
  EXPECT_EQ(targets[0].port, 3390);
  EXPECT_EQ(targets[1].host, "h.example");
  EXPECT_EQ(targets[1].port, 3389);
  EXPECT_EQ(targets[2].host, "");
  EXPECT_EQ(targets[2].port, 0);
  EXPECT_EQ(targets[3].row, 3);
  EXPECT_EQ(targets[3].host, "");
}

TEST(ServerRows, RootThatIsNoArrayGivesNoRows) {
  // An object, empty text, a string and an array with text after it all give no rows and zero
  // counts.
  for (const char* text : {"{}", "", "\"x\"", "[1,2]x"}) {
    const ServerRows rows = BuildServerRows(Parsed(text), FixedClock(kToday));
    EXPECT_TRUE(rows.rows.empty()) << text;
    EXPECT_EQ(ServerStatusText(rows.counts), "服务器[总数:0 续费:0 停用:0]") << text;
  }
}

TEST(ListCells, LineBreaksAndTabsShowAsOneSpaceWhileTheDocumentKeepsTheStoredText) {
  const JsonDocument server_document =
      Parsed(R"([{"服务器地址":"h","备注":"一\r\n二\n三\r四\t五","归属":"a\r\n\r\nb"}])");
  const ServerRows servers = BuildServerRows(server_document, FixedClock(kToday));
  // Each of \r\n, \n, \r and \t becomes one space, so the two pairs \r\n\r\n in the location show
  // as two spaces.
  EXPECT_EQ(ServerCellText(server_document, servers, 0, kServerRemarkColumn, false),
            "一 二 三 四 五");
  EXPECT_EQ(ServerCellText(server_document, servers, 0, kServerLocationColumn, false), "a  b");
  // The document itself keeps the breaks; only the shown text changes.
  EXPECT_EQ(server_document.GetText("[0].备注"), "一\r\n二\n三\r四\t五");
  const JsonDocument account_document =
      Parsed(R"([{"账号":"a\tb","备注":"\n","记录":"第一行\r\n第二行\r\n"}])");
  const AccountRows accounts = BuildAccountRows(account_document, FixedClock(kToday));
  // A trailing break is kept as a trailing space, not trimmed.
  EXPECT_EQ(AccountCellText(account_document, accounts, 0, kAccountNotesColumn, false, kDataKey),
            "第一行 第二行 ");
  EXPECT_EQ(AccountCellText(account_document, accounts, 0, kAccountRemarkColumn, false, kDataKey),
            " ");
  EXPECT_EQ(AccountCellText(account_document, accounts, 0, kAccountNameColumn, true, kDataKey),
            "a b");
}

TEST(AccountRows, MarkingMaskAndStatusText) {
  // The password is stored enciphered with kDataKey, so the plain cell must decipher it.
  const JsonDocument accounts =
      Parsed(R"([{"账号":"mail","密码":")" + EncryptField("口令 1", kDataKey) +
             R"(","费用":"12","备注":"r","时间":"2024-05-04","记录":"n"},)"
             R"({"账号":"vps","时间":"2024-05-03"},{"账号":"x","时间":"2024-05-10"}])");
  const AccountRows rows = BuildAccountRows(accounts, FixedClock(kToday));
  const auto cell = [&](std::size_t row, int column, bool plain) {
    return AccountCellText(accounts, rows, row, column, plain, kDataKey);
  };
  ASSERT_EQ(rows.rows.size(), 3u);
  // 2024-05-04 is one day away and already soon; 2024-05-03 is today and expired.
  EXPECT_EQ(cell(0, kAccountTimeColumn, false), "2024-05-04[1天]");
  EXPECT_EQ(rows.rows[0].state, ExpiryState::Soon);
  EXPECT_EQ(rows.rows[1].state, ExpiryState::Expired);
  EXPECT_EQ(cell(2, kAccountTimeColumn, false), "2024-05-10[7天]");
  EXPECT_EQ(rows.rows[2].state, ExpiryState::Normal);
  // Account names are masked, unlike server user names; password cells show stars until plain
  // display is on, and then show the deciphered text.
  EXPECT_EQ(cell(0, kAccountNameColumn, false), "**********");
  EXPECT_EQ(cell(0, kAccountPasswordColumn, false), "**********");
  EXPECT_EQ(cell(0, kAccountPasswordColumn, true), "口令 1") << "deciphered in clear";
  EXPECT_EQ(cell(0, kAccountNotesColumn, false), "n");
  // Row 3 is past the three rows and gives empty text.
  EXPECT_EQ(cell(3, kAccountNameColumn, true), "");
  EXPECT_EQ(AccountStatusText(rows.counts), "账号[总数:3 续费:1 停用:1]");
}

TEST(FeeStatistics, SumsFeesByExpiryClass) {
  const FixedClock clock(kToday);
  const JsonDocument servers =
      Parsed(R"([{"费用":"150元","到期时间":"2024-05-03"},{"费用":"-20","到期时间":"2024-05-05"},)"
             R"({"费用":"","到期时间":"2024-05-05"},{"费用":"100","到期时间":"2025-01-01"},)"
             R"({"费用":"7","到期时间":"not a date"}])");
  const JsonDocument accounts = Parsed(R"([{"费用":"30","时间":"2024-05-04"}])");
  // The totals hold all fees, soon fees and expired fees. Traced: 150元 reads as 150 and falls due
  // today, so it is expired. -20 and the empty fee fall due in two days, so they are soon. 100 is
  // far off, and 7 has an unreadable date and counts as expired. That gives 237, -20 and 157.
  const FeeTotals server_totals = SumFees(servers, "到期时间", clock);
  EXPECT_EQ(server_totals, (FeeTotals{237, -20, 157}));
  const FeeTotals account_totals = SumFees(accounts, "时间", clock);
  EXPECT_EQ(account_totals, (FeeTotals{30, 30, 0}));
  FeeTotals all_groups = server_totals;
  // += adds each of the three sums separately.
  all_groups += FeeTotals{100, 0, 3};
  EXPECT_EQ(all_groups, (FeeTotals{337, -20, 160}));
  // The group name follows the server heading, and the all-groups block appears only when it is
  // given.
  EXPECT_EQ(FeeStatisticsText({"东京", server_totals, all_groups}, account_totals),
            "服务器 - 东京\r\n总费用：237\r\n将到期：-20\r\n已到期：157\r\n\r\n"
            "全部分组\r\n总费用：337\r\n将到期：-20\r\n已到期：160\r\n\r\n"
            "账号\r\n总费用：30\r\n将到期：30\r\n已到期：0");
  EXPECT_EQ(
      FeeStatisticsText({"", SumFees(Parsed("{}"), "时间", clock), std::nullopt}, FeeTotals{}),
      "服务器\r\n总费用：0\r\n将到期：0\r\n已到期：0\r\n\r\n"
      "账号\r\n总费用：0\r\n将到期：0\r\n已到期：0")
      << "no group and every group left out when they could not be summed";
}

TEST(ExpiryNotice, FollowsTheOpenPageAndRenewCountsOnly) {
  // The second number is the soon count, and only it raises a notice.
  const ExpiryCounts renewing{3, 1, 0};
  const ExpiryCounts stopped_only{3, 0, 2};
  // Page 0 shows servers and page 1 accounts; only the open page's counts are looked at, and
  // expired rows alone give no notice.
  EXPECT_EQ(ExpiryNotice(0, renewing, stopped_only), "有服务器将到期，请注意查看！");
  EXPECT_EQ(ExpiryNotice(1, renewing, stopped_only), "");
  EXPECT_EQ(ExpiryNotice(1, stopped_only, renewing), "有账号将到期，请注意查看！");
  EXPECT_EQ(ExpiryNotice(0, stopped_only, renewing), "");
}

}  // namespace
}  // namespace tarnwick
