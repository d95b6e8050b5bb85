/*
 * Tests how a stored expiry text becomes a day count from the start of today and how that count
 * maps to Expired, Soon or Normal. The count is passed on as text, and ClassifyExpiry reads only
 * its whole-day part. The tests also cover the words each state shows in lists and in fee
 * statistics, and the per-state tallies kept by ExpiryCounts. A FixedClock pins "today" so that
 * every count is exact.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "base/automation_date.h"
#include "base/fixed_clock.h"
#include "monitor/expiry_rule.h"

namespace tarnwick {
namespace {

// Today is 2024-05-03, in the afternoon: the days count from 00:00.
const FixedClock kToday(CalendarToAutomationDate({2024, 5, 3, 15, 4, 5}).value(), false);

// Days are counted from 00:00 of today, not from 15:04:05. So "2024-05-05 12:00:00" is 2 days and
// 12 hours ahead, which gives "2.5", and its whole-day part 2 makes it Soon.
TEST(ExpiryRuleTest, CountsDaysFromTodayAndClassifiesThem) {
  struct Case {
    std::string_view stored;
    std::string_view days;
    ExpiryState state;
  };
  // The thresholds as the cases show them: a whole-day part of 0 or less is Expired, 1 to 6 is
  // Soon, and 7 or more is Normal. So "0.75" is still Expired. An impossible date such as
  // 2024-02-30, and text that is not a date, count the same as the empty text.
  const Case cases[] = {
      {"2024-05-03", "0", ExpiryState::Expired},
      {"2024-05-02", "-1", ExpiryState::Expired},
      {"2024-04-30", "-3", ExpiryState::Expired},
      {"2024-05-04", "1", ExpiryState::Soon},
      {"2024-05-09", "6", ExpiryState::Soon},
      {"2024-05-10", "7", ExpiryState::Normal},
      {"2024-05-15", "12", ExpiryState::Normal},
      {"2025-05-03", "365", ExpiryState::Normal},
      {"2024-05-05 12:00:00", "2.5", ExpiryState::Soon},
      {"2024-05-03 18:00:00", "0.75", ExpiryState::Expired},
      {"2024-05-02 12:00:00", "-0.5", ExpiryState::Expired},
      {"2024-05-10 06:00:00", "7.25", ExpiryState::Normal},
      {"２０２４年５月４日", "1", ExpiryState::Soon},
      // Empty and unreadable texts count from the earliest date.
      {"", "-702849", ExpiryState::Expired},
      {"2024-02-30", "-702849", ExpiryState::Expired},
      {"明天", "-702849", ExpiryState::Expired},
  };
  for (const Case& c : cases) {
    // The day count is classified from the very text DaysUntil returned, as a caller would do.
    const std::string days = DaysUntil(c.stored, kToday);
    EXPECT_EQ(days, c.days) << c.stored;
    EXPECT_EQ(ClassifyExpiry(days), c.state) << c.stored;
  }
}

// The clock stands one second before midnight, yet the counts still run from 00:00 of February 28.
// 2024-03-01 is 2 days on because February 29 lies between them. 2023-12-31 is 31 + 28 = 59 days
// back.
TEST(ExpiryRuleTest, DayCountCrossesLeapDaysAndYears) {
  const FixedClock leap_day(CalendarToAutomationDate({2024, 2, 28, 23, 59, 59}).value());
  EXPECT_EQ(DaysUntil("2024-03-01", leap_day), "2");
  EXPECT_EQ(DaysUntil("2023-12-31", leap_day), "-59");
  const FixedClock new_year(CalendarToAutomationDate({2023, 12, 31, 0, 0, 0}).value());
  // The count crosses a year end: Dec 31 to Jan 6 is 6 days.
  EXPECT_EQ(DaysUntil("2024-01-06", new_year), "6");
}

// Only the whole-day part of the text decides the state, so "0.9" is Expired and "6.99" is Soon.
// Empty text is Expired, and the largest int is still read as Normal.
TEST(ExpiryRuleTest, ClassifiesTheWholeDaysOfATextAtTheThresholds) {
  struct Case {
    std::string_view days;
    ExpiryState state;
  };
  const Case cases[] = {
      {"-702849", ExpiryState::Expired},   {"-1", ExpiryState::Expired},
      {"0", ExpiryState::Expired},         {"0.9", ExpiryState::Expired},
      {"", ExpiryState::Expired},          {"1", ExpiryState::Soon},
      {"6.99", ExpiryState::Soon},         {"7", ExpiryState::Normal},
      {"2147483647", ExpiryState::Normal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyExpiry(c.days), c.state) << c.days;
  }
}

// Normal has no word in either place; the two other states use different words in lists and in fee
// statistics.
TEST(ExpiryRuleTest, NamesTheStatesInListsAndFeeStatistics) {
  EXPECT_EQ(ListSummaryWord(ExpiryState::Soon), "续费");
  EXPECT_EQ(ListSummaryWord(ExpiryState::Expired), "停用");
  EXPECT_EQ(ListSummaryWord(ExpiryState::Normal), "");
  EXPECT_EQ(FeeStatisticsWord(ExpiryState::Soon), "将到期");
  EXPECT_EQ(FeeStatisticsWord(ExpiryState::Expired), "已到期");
  EXPECT_EQ(FeeStatisticsWord(ExpiryState::Normal), "");
}

// Every state adds to total, Soon adds to renew and Expired adds to stopped. After the six adds
// that is 6, 2 and 3.
TEST(ExpiryCountsTest, CountsRowsByStateAndResets) {
  ExpiryCounts counts;
  for (const ExpiryState state : {ExpiryState::Normal, ExpiryState::Soon, ExpiryState::Expired,
                                  ExpiryState::Soon, ExpiryState::Expired, ExpiryState::Expired}) {
    counts.Add(state);
  }
  EXPECT_EQ(counts.total, 6);
  EXPECT_EQ(counts.renew, 2);
  EXPECT_EQ(counts.stopped, 3);
  // Reset zeros all three counters. The add that follows shows that counting starts again from
  // zero, and that Normal changes only total.
  counts.Reset();
  EXPECT_EQ(counts.total, 0);
  EXPECT_EQ(counts.renew, 0);
  EXPECT_EQ(counts.stopped, 0);
  counts.Add(ExpiryState::Normal);
  EXPECT_EQ(counts.total, 1);
  EXPECT_EQ(counts.renew, 0);
  EXPECT_EQ(counts.stopped, 0);
}

}  // namespace
}  // namespace tarnwick
