/*
 * Tests the sort keys built for the server and account lists and the order SortedOrder gives them.
 * ServerSortKeys and AccountSortKeys turn one column of each row into a key, with FoldedTextKey
 * used for text. SortedOrder returns the row numbers in sorted order for the given direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/account_sort.h"
#include "base/fixed_clock.h"
#include "servers/server_sort.h"
#include "store/field_cipher.h"

namespace tarnwick {
namespace {

constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";
constexpr double kToday = 45415.0;  // 2024-05-03 00:00

JsonDocument Parsed(std::string_view text) {
  JsonDocument document;
  document.Parse(text);
  return document;
}

TEST(ListSortTest, ServersSortByDaysLeftWithTheUndatedLastAndByAddressAsStored) {
  const JsonDocument servers =
      Parsed(R"([{"服务器地址":"10.0.0.10","到期时间":"2024-05-13","费用":"100"},)"
             R"({"服务器地址":"10.0.0.9","到期时间":""},)"
             R"({"服务器地址":"host.example","到期时间":"2024-05-04","费用":"20.5"},)"
             R"({"服务器地址":"10.0.0.2","到期时间":"2024-04-30","费用":"免费"}])");
  const ServerRows rows = BuildServerRows(servers, FixedClock(kToday));
  const auto order = [&](int column, SortDirection direction) {
    return SortedOrder(ServerSortKeys(servers, rows, column, FoldedTextKey), direction);
  };
  // Days left are 10, none, 1 and -3 for rows 0 to 3; the undated row comes last whichever way the
  // sort runs.
  EXPECT_EQ(order(kServerTimeColumn, SortDirection::kAscending),
            (std::vector<std::size_t>{3, 2, 0, 1}));
  EXPECT_EQ(order(kServerTimeColumn, SortDirection::kDescending),
            (std::vector<std::size_t>{0, 2, 3, 1}));
  EXPECT_EQ(order(kServerAddressColumn, SortDirection::kAscending),
            (std::vector<std::size_t>{3, 1, 0, 2}));
  // 20.5 and 100 sort as numbers; the missing fee and then the text that is not a number follow
  // them.
  EXPECT_EQ(order(kServerFeeColumn, SortDirection::kAscending),
            (std::vector<std::size_t>{2, 0, 1, 3}));
}

TEST(ListSortTest, MaskedAccountsKeepTheirStoredOrderAndShownOnesSortByTheirText) {
  const std::string b = EncryptField("b-secret", kDataKey);
  const std::string a = EncryptField("a-secret", kDataKey);
  const JsonDocument accounts = Parsed(R"([{"账号":"zeta","密码":")" + b + R"("},)" +
                                       R"({"账号":"Alpha","密码":")" + a + R"("}])");
  const AccountRows rows = BuildAccountRows(accounts, FixedClock(kToday));
  for (const int column : {kAccountNameColumn, kAccountPasswordColumn}) {
    // Masked, the stored order is kept for the name and for the enciphered password alike. Shown,
    // Alpha sorts before zeta, and a-secret before b-secret, so the deciphered text is what sorts.
    EXPECT_EQ(SortedOrder(AccountSortKeys(accounts, rows, column, false, kDataKey, FoldedTextKey),
                          SortDirection::kAscending),
              (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(SortedOrder(AccountSortKeys(accounts, rows, column, true, kDataKey, FoldedTextKey),
                          SortDirection::kAscending),
              (std::vector<std::size_t>{1, 0}));
  }
}

}  // namespace
}  // namespace tarnwick
