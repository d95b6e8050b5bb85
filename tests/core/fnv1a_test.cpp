/*
 * Checks the 64-bit FNV-1a digest, both over whole input and fed piece by piece through Fnv1a64.
 */
#include "base/fnv1a.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace tarnwick {
namespace {

// The empty input gives the offset basis unchanged.
TEST(Fnv1a64Test, GivesThePublishedDigestsWholeOrInParts) {
  const struct {
    std::string_view bytes;
    std::uint64_t digest;
  } cases[] = {
      {"", 0xcbf29ce484222325ULL},
      {"a", 0xaf63dc4c8601ec8cULL},
      {"foobar", 0x85944171f73967e8ULL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fnv1a64Of(c.bytes), c.digest) << c.bytes;
  }
  // Adding "foo" and then "bar" continues the same state, so it equals hashing "foobar" at once.
  Fnv1a64 parts;
  parts.Add("foo");
  parts.Add("bar");
  EXPECT_EQ(parts.value(), Fnv1a64Of("foobar"));
  // Zero bytes are hashed like any other byte, and their position counts.
  EXPECT_NE(Fnv1a64Of(std::string_view("\0a", 2)), Fnv1a64Of(std::string_view("a\0", 2)));
}

}  // namespace
}  // namespace tarnwick
