/*
 * Tests IP location lookup over databases built in memory by BuildQqwry. It covers every record
 * and redirect layout, the search over indexes of many sizes, and parsing dotted addresses. It
 * also covers headers and records that are cut short or point outside the file, and redirects
 * pointing back at themselves. Lookups answer 未知 between ranges and 未知IP for text AddressToNumber
 * turns into 0. With no usable database loaded they answer empty text. IpLocationState reads the
 * database file from a directory once and keeps the result until Reset.
 */
#include "servers/ip_locator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "servers/ip_location_state.h"
#include "store/file_io.h"
#include "tools/qqwry_writer.h"

namespace tarnwick {
namespace {

using ipdb::AreaLayout;
using ipdb::BuildQqwry;
using ipdb::CountryLayout;
using ipdb::PatchLittleEndian;
using ipdb::QqwryIndexOffset;
using ipdb::QqwryRange;
using ipdb::QqwryRecordOffset;
using ipdb::ReadLittleEndian;

// Code-page-936 bytes of the place names used below.
const std::string kBeijing = "\xB1\xB1\xBE\xA9";
const std::string kTelecom = "\xB5\xE7\xD0\xC5";
const std::string kShanghai = "\xC9\xCF\xBA\xA3";
const std::string kUnicom = "\xC1\xAA\xCD\xA8";
const std::string kUsa = "\xC3\xC0\xB9\xFA";
const std::string kMark(kLocatorMarkText);

// Packs four octets high byte first, so Ip(1, 2, 3, 4) is 16909060.
constexpr std::uint32_t Ip(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  return a << 24 | b << 16 | c << 8 | d;
}

// Every record layout, ranges with gaps between them, and ranges above 128.0.0.0.
std::vector<QqwryRange> SampleRanges() {
  return {
      {Ip(1, 0, 0, 0), Ip(1, 2, 3, 255), kBeijing, kTelecom},
      {Ip(1, 2, 4, 0), Ip(1, 2, 4, 255), kShanghai, kUnicom, CountryLayout::kRedirected},
      {Ip(2, 0, 0, 0), Ip(2, 0, 0, 255), kUsa, kTelecom, CountryLayout::kAllRedirected,
       AreaLayout::kRedirectedByte1},
      {Ip(3, 0, 0, 0), Ip(3, 0, 0, 255), kBeijing, kUnicom, CountryLayout::kAllRedirectedTwice,
       AreaLayout::kRedirectedByte2},
      {Ip(100, 0, 0, 0), Ip(127, 255, 255, 255), kShanghai, kMark},
      {Ip(128, 0, 0, 0), Ip(128, 0, 0, 255), kMark, kTelecom, CountryLayout::kRedirected},
      {Ip(200, 1, 0, 0), Ip(200, 1, 255, 255), kUsa, "", CountryLayout::kAllRedirected},
      {Ip(255, 255, 255, 0), Ip(255, 255, 255, 255), "IANA", "reserved", CountryLayout::kInline,
       AreaLayout::kRedirectedByte2},
  };
}

std::string Dotted(std::uint32_t n) {
  return std::to_string(n >> 24) + "." + std::to_string(n >> 16 & 255) + "." +
         std::to_string(n >> 8 & 255) + "." + std::to_string(n & 255);
}

IpLocator LoadedLocator(std::string bytes) {
  IpLocator locator;
  locator.LoadLocator(std::move(bytes));
  return locator;
}

TEST(IpLocatorTest, LocatesAddressesInEveryLayout) {
  const IpLocator locator = LoadedLocator(BuildQqwry(SampleRanges()));
  ASSERT_EQ(locator.max_index(), 7);
  // Each answer is the country then the area, and an empty area reads as 未知, as for 200.1.2.3.
  // Addresses just outside a range answer 未知.
  const struct {
    const char* address;
    const char* location;
  } cases[] = {
      {"1.0.0.0", "北京电信"},
      {"1.2.3.4", "北京电信"},
      {"1.2.3.255", "北京电信"},
      {"1.2.4.0", "上海联通"},
      {"2.0.0.128", "美国电信"},
      {"3.0.0.255", "北京联通"},
      {"100.0.0.0", "上海"},
      {"127.255.255.255", "上海"},
      {"128.0.0.0", "未知电信"},
      {"200.1.2.3", "美国未知"},
      {"255.255.255.255", "IANAreserved"},
      {"0.0.0.1", "未知"},
      {"1.2.5.0", "未知"},
      {"2.0.1.0", "未知"},
      {"128.0.1.0", "未知"},
      {"255.255.254.255", "未知"},
      {"0.0.0.0", "未知IP"},
      {"a.b", "未知IP"},
      {"example.com", "未知IP"},
      {"a.b.c.d", "未知IP"},
      {"10.host.example.com", "未知IP"},
      {"1.2.3.999", "未知IP"},
      {"", "未知IP"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(locator.LocateAddress(c.address), c.location) << c.address;
  }
}

TEST(IpLocatorTest, SearchFindsEveryRangeOfLargerIndexes) {
  for (const std::uint32_t count : {2u, 3u, 4u, 1001u}) {
    // Range i runs from i * step + 1 to halfway through its step, leaving a gap after each. With
    // count 2, step is 2147483647, so range 1 is 2147483648 to 3221225470.
    const std::uint32_t step = 0xFFFFFFFFu / count;
    std::vector<QqwryRange> ranges;
    for (std::uint32_t i = 0; i < count; ++i) {
      // i % 4 and i / 4 % 3 go through all twelve pairings of layouts every twelve ranges.
      ranges.push_back({i * step + 1, i * step + step / 2, "C" + std::to_string(i),
                        "A" + std::to_string(i), static_cast<CountryLayout>(i % 4),
                        static_cast<AreaLayout>(i / 4 % 3)});
    }
    const IpLocator locator = LoadedLocator(BuildQqwry(ranges));
    ASSERT_EQ(locator.max_index(), count - 1);
    for (const QqwryRange& range : ranges) {
      const std::string expected = range.country + range.area;
      for (const std::uint32_t n : {range.start, range.start + step / 4, range.end}) {
        ASSERT_EQ(locator.LocateAddress(Dotted(n)), expected) << count << " " << Dotted(n);
      }
      // range.end + 1 always falls in the gap, since each range covers only half of its step.
      ASSERT_EQ(locator.LocateAddress(Dotted(range.end + 1)), "未知") << count;
    }
  }
}

TEST(IpLocatorTest, AddressToNumberTakesOnlyDottedQuads) {
  const struct {
    const char* address;
    std::int64_t number;
  } cases[] = {
      {"1.2.3.4", 16909060},
      {"255.255.255.255", 4294967295},
      {"200.1.2.3", 3355509251},
      {"0.0.0.1", 1},
      {"001.02.3.4", 16909060},
      {"0.0.0.0", 0},
      {"1.2.3", 0},
      {"1.2.3.4.5", 0},
      {"1.2.3.", 0},
      {".1.2.3", 0},
      {"1..2.3", 0},
      {"256.0.0.1", 0},
      {"1.2.3.999", 0},
      {"0001.2.3.4", 0},
      {"1.2.3.4 ", 16909060},
      {" 8.8.8.8", 134744072},
      {"1. 2 .3.4", 16909060},
      {"1. .3.4", 0},
      {" 1.2.3.256", 0},
      {"+1.2.3.4", 0},
      {"-1.2.3.4", 0},
      {"1.2.3.4x", 0},
      {"a.b.c.d", 0},
      {"www.example.com", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddressToNumber(c.address), c.number) << c.address;
  }
}

TEST(IpLocatorTest, UnusableHeadersAnswerEmptyText) {
  const std::vector<QqwryRange> two = {{1, 100, "X", "Y"}, {200, 300, "Z", "W"}};
  const std::string good = BuildQqwry(two);
  // Copies the good bytes and overwrites four little-endian bytes. Offset 0 holds the first index
  // offset and offset 4 the last, as the case names show.
  const auto patched = [&](std::uint64_t at, std::uint32_t value) {
    std::string bytes = good;
    PatchLittleEndian(bytes, at, value, 4);
    return bytes;
  };
  const std::vector<QqwryRange> one = {{1, 100, "X", "Y"}};
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"header cut short", good.substr(0, 7)},
      {"index cut short", good.substr(0, good.size() - 1)},
      {"one index record", BuildQqwry(one)},
      {"first after last", patched(0, static_cast<std::uint32_t>(good.size()))},
      {"index reaching past the end", patched(4, 0xFFFFFFF0)},
  };
  // Each load answers zero or less, and the locator then answers empty text even for bad address
  // text. A database of a single range is refused as well.
  for (const auto& c : cases) {
    IpLocator locator;
    EXPECT_LE(locator.LoadLocator(c.bytes), 0) << c.name;
    EXPECT_EQ(locator.LocateAddress("0.0.0.50"), "") << c.name;
    EXPECT_EQ(locator.LocateAddress("a.b"), "") << c.name;
  }
}

// A database of three ranges whose middle one is changed after writing.
struct Damage {
  const char* name;
  CountryLayout country_layout;
  AreaLayout area_layout;
  // record is the file offset of the middle range's record, from QqwryRecordOffset.
  std::function<void(std::string& bytes, std::uint32_t record)> apply;
};

IpLocator DamagedLocator(const Damage& damage) {
  const std::vector<QqwryRange> ranges = {
      {Ip(1, 0, 0, 0), Ip(1, 255, 255, 255), "first", "one"},
      {Ip(2, 0, 0, 0), Ip(2, 255, 255, 255), "middle", "two", damage.country_layout,
       damage.area_layout},
      {Ip(3, 0, 0, 0), Ip(3, 255, 255, 255), "last", "three"},
  };
  std::string bytes = BuildQqwry(ranges);
  // Only the record of index 1 is damaged, so the ranges around it must still answer as built.
  damage.apply(bytes, QqwryRecordOffset(bytes, 1));
  return LoadedLocator(std::move(bytes));
}

void PatchU24(std::string& bytes, std::uint64_t at, std::size_t value) {
  PatchLittleEndian(bytes, at, static_cast<std::uint32_t>(value), 3);
}

// Points index record 1 at a new record.
void MoveMiddleRecord(std::string& bytes, std::size_t record) {
  // The index record's three-byte record offset follows its four-byte start address.
  PatchU24(bytes, QqwryIndexOffset(bytes, 1) + 4, record);
}

TEST(IpLocatorTest, DamagedRecordsAnswerUnknownWithoutReadingOutsideTheFile) {
  // The end address takes four bytes, then "middle" and its zero byte, so the inline area starts 4
  // + 6 + 1 = 11 bytes in.
  const std::size_t area_after_middle = 4 + std::string("middle").size() + 1;
  // For redirected countries the three-byte offset sits at rec + 5. Traced: a country starting
  // exactly at the end reads as empty, giving "two". One running to the end with no zero byte is
  // still read, giving "tailtwo". An offset past the end gives 未知.
  const struct {
    Damage damage;
    const char* location;
  } cases[] = {
      {{"record offset past the end", CountryLayout::kInline, AreaLayout::kInline,
        [](std::string& b, std::uint32_t) { MoveMiddleRecord(b, 0xFFFFFF); }},
       "未知"},
      {{"record with nothing after its end address", CountryLayout::kInline, AreaLayout::kInline,
        [](std::string& b, std::uint32_t) {
          b += std::string("\xFF\xFF\xFF\x02", 4);
          MoveMiddleRecord(b, b.size() - 4);
        }},
       "未知"},
      {{"country offset past the end", CountryLayout::kRedirected, AreaLayout::kInline,
        [](std::string& b, std::uint32_t rec) { PatchU24(b, rec + 5, b.size() + 1); }},
       "未知"},
      {{"country text starting at the end", CountryLayout::kRedirected, AreaLayout::kInline,
        [](std::string& b, std::uint32_t rec) { PatchU24(b, rec + 5, b.size()); }},
       "two"},
      {{"country text running to the end", CountryLayout::kRedirected, AreaLayout::kInline,
        [](std::string& b, std::uint32_t rec) {
          b += "tail";
          PatchU24(b, rec + 5, b.size() - 4);
        }},
       "tailtwo"},
      {{"block offset past the end", CountryLayout::kAllRedirected, AreaLayout::kInline,
        [](std::string& b, std::uint32_t rec) { PatchU24(b, rec + 5, 0xFFFFFF); }},
       "未知"},
      {{"block whose country runs to the end", CountryLayout::kAllRedirected, AreaLayout::kInline,
        [](std::string& b, std::uint32_t rec) {
          b += "tail";
          PatchU24(b, rec + 5, b.size() - 4);
        }},
       "未知"},
      {{"block's country offset past the end", CountryLayout::kAllRedirectedTwice,
        AreaLayout::kInline,
        [](std::string& b, std::uint32_t rec) {
          // The block's own three-byte country offset sits one byte into the block; it is moved
          // seven bytes past the end.
          PatchU24(b, ReadLittleEndian(b, rec + 5, 3) + 1, b.size() + 7);
        }},
       "未知"},
      {{"area offset past the end", CountryLayout::kInline, AreaLayout::kRedirectedByte1,
        [&](std::string& b, std::uint32_t rec) {
          // The area's three-byte offset starts one byte after where an inline area would begin.
          PatchU24(b, rec + area_after_middle + 1, 0xFFFFFF);
        }},
       "未知"},
  };
  for (const auto& c : cases) {
    const IpLocator locator = DamagedLocator(c.damage);
    EXPECT_EQ(locator.LocateAddress("2.3.4.5"), c.location) << c.damage.name;
    EXPECT_EQ(locator.LocateAddress("3.3.4.5"), "lastthree") << c.damage.name;
  }
}

TEST(IpLocatorTest, RedirectsPointingBackAreFollowedOnlyOnce) {
  const std::size_t area_after_middle = 4 + std::string("middle").size() + 1;
  const Damage cases[] = {
      {"block is the record itself", CountryLayout::kAllRedirected, AreaLayout::kInline,
       [](std::string& b, std::uint32_t rec) { PatchU24(b, rec + 5, rec + 4); }},
      {"block's country is the block", CountryLayout::kAllRedirectedTwice, AreaLayout::kInline,
       [](std::string& b, std::uint32_t rec) {
         const std::uint32_t block = ReadLittleEndian(b, rec + 5, 3);
         PatchU24(b, block + 1, block);
       }},
      {"area is its own field", CountryLayout::kInline, AreaLayout::kRedirectedByte2,
       [&](std::string& b, std::uint32_t rec) {
         PatchU24(b, rec + area_after_middle + 1, rec + area_after_middle);
       }},
  };
  for (const Damage& damage : cases) {
    const IpLocator locator = DamagedLocator(damage);
    // Any non-empty answer is enough here. What counts is that the lookup returns and the
    // neighbouring ranges still answer.
    EXPECT_NE(locator.LocateAddress("2.3.4.5"), "") << damage.name;
    EXPECT_EQ(locator.LocateAddress("1.3.4.5"), "firstone") << damage.name;
    EXPECT_EQ(locator.LocateAddress("3.3.4.5"), "lastthree") << damage.name;
  }
}

class IpLocationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own directory under the temp path, named after the test, with non-ASCII
    // text passed through PathFromUtf8. It is emptied first in case an earlier run left files
    // there.
    directory_ =
        std::filesystem::temp_directory_path() /
        PathFromUtf8("tarnwick-ip-位置-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  void WriteDatabase(const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomically(directory_ / "qqwry.dat", bytes));
  }
  static std::string Database(const std::string& country) {
    const std::vector<QqwryRange> ranges = {{Ip(1, 0, 0, 0), Ip(1, 255, 255, 255), country, ""},
                                            {Ip(2, 0, 0, 0), Ip(2, 255, 255, 255), "B", "b"}};
    return BuildQqwry(ranges);
  }
  std::string Lookup(std::string_view address) {
    return state_.LookupLocation(directory_, address);
  }

  std::filesystem::path directory_;
  IpLocationState state_;
};

TEST_F(IpLocationStateTest, MissingFileOrEmptyAddressGiveEmptyText) {
  EXPECT_EQ(Lookup("1.2.3.4"), "");
  EXPECT_EQ(Lookup("a.b"), "");
  WriteDatabase(Database(kBeijing));
  EXPECT_EQ(Lookup(""), "");
  // Range 1 has an empty area, so the answer ends in 未知.
  EXPECT_EQ(Lookup("1.2.3.4"), "北京未知");
  EXPECT_EQ(Lookup("a.b"), "未知IP");
}

TEST_F(IpLocationStateTest, FileIsReadOnceUntilReset) {
  WriteDatabase(Database(kBeijing));
  EXPECT_EQ(Lookup("1.2.3.4"), "北京未知");
  WriteDatabase(Database(kShanghai));
  EXPECT_EQ(Lookup("1.2.3.4"), "北京未知");
  EXPECT_EQ(Lookup("2.0.0.1"), "Bb");
  std::filesystem::remove(directory_ / "qqwry.dat");
  // A missing file answers empty text, yet the kept data is not dropped. With the file back, the
  // next lookup still answers from the first load.
  EXPECT_EQ(Lookup("1.2.3.4"), "");
  WriteDatabase(Database(kShanghai));
  EXPECT_EQ(Lookup("1.2.3.4"), "北京未知");
  state_.Reset();
  // Reset drops the kept data, so this lookup reads the rewritten file.
  EXPECT_EQ(Lookup("1.2.3.4"), "上海未知");
}

TEST_F(IpLocationStateTest, UnusableFileStaysUnusableUntilReset) {
  WriteDatabase("not a database");
  EXPECT_EQ(Lookup("1.2.3.4"), "");
  WriteDatabase(Database(kBeijing));
  // A failed load is kept too, so a good file written afterwards is not read until Reset.
  EXPECT_EQ(Lookup("1.2.3.4"), "");
  state_.Reset();
  EXPECT_EQ(Lookup("1.2.3.4"), "北京未知");
}

}  // namespace
}  // namespace tarnwick
