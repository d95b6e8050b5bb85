/*
 * Builds one lowercased search string per record for each register, joining the searched members
 * with a NUL break, and matches by substring. FindRecordFrom walks the registers cyclically from a
 * place, getting each register's texts through the callback. It visits the starting register
 * twice: its tail first and its head last.
 */
#include "store/record_search.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Keeps the members of a record apart, so that no text is found across two of them.
constexpr char kMemberBreak = '\0';

// Only ASCII A..Z are lowered. Every other byte, including the bytes of non-Latin UTF-8 text,
// passes through unchanged and compares exactly.
std::string SmallLatin(std::string_view text) {
  std::string small(text);
  std::transform(small.begin(), small.end(), small.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return small;
}

}  // namespace

SearchTexts::SearchTexts(const JsonDocument& document, std::span<const std::string_view> members) {
  for (const std::string_view member : members) {
    const std::vector<std::string> texts = document.ElementMemberTexts("", member);
    // Member lists may differ in length; records_ grows to the longest. A record beyond a shorter
    // list simply gets no segment for that member.
    if (records_.size() < texts.size()) {
      records_.resize(texts.size());
    }
    for (std::size_t record = 0; record < texts.size(); ++record) {
      records_[record] += SmallLatin(texts[record]);
      records_[record] += kMemberBreak;
    }
  }
}

bool SearchTexts::Holds(std::size_t record, std::string_view text) const {
  return Find(record, record + 1, text).has_value();
}

std::optional<std::size_t> SearchTexts::Find(std::size_t first, std::size_t end,
                                             std::string_view text) const {
  // An empty text would match every record. A text holding the break character could match across
  // the boundary of two members.
  if (text.empty() || text.find(kMemberBreak) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string small = SmallLatin(text);
  // end is clamped to the record count, so an end past it is harmless; first at or past end yields
  // nullopt.
  for (std::size_t record = first; record < std::min(end, records_.size()); ++record) {
    if (records_[record].find(small) != std::string::npos) {
      return record;
    }
  }
  return std::nullopt;
}

std::optional<SearchPlace> FindRecordFrom(std::size_t groups, SearchPlace from,
                                          std::string_view text, const SearchRegister& texts) {
  if (text.empty() || groups == 0 || from.group >= groups) {
    return std::nullopt;
  }
  // The place's register comes again at the end for the records before the place.
  const SearchTexts* start = texts(from.group);
  // The loop runs groups + 1 steps. For example, with 3 groups and from {1, 4}, it searches group
  // 1 from record 4, then group 2, then group 0, and finally group 1 records 0..3.
  for (std::size_t step = 0; step <= groups; ++step) {
    const std::size_t group = (from.group + step) % groups;
    const bool first = step == 0;
    const bool last = step == groups;
    // The starting register's texts are fetched once and reused for the last step, keeping to one
    // request per register.
    const SearchTexts* register_texts = first || last ? start : texts(group);
    // A register that cannot be read is skipped. When from.record is 0, the final pass would cover
    // no records.
    if (register_texts == nullptr || (last && from.record == 0)) {
      continue;
    }
    const std::size_t begin = first ? from.record : 0;
    const std::size_t end = last ? from.record : register_texts->size();
    if (const std::optional<std::size_t> record = register_texts->Find(begin, end, text)) {
      return SearchPlace{group, *record};
    }
  }
  return std::nullopt;
}

}  // namespace tarnwick
