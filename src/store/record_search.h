// Finding a record by a text across registers: the server groups, one after the other,
// or the accounts. A record is found when one of the members searched holds the text,
// Latin letters compared without regard to case.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/json_document.h"
#include "store/record_members.h"

namespace tarnwick {

inline constexpr std::array<std::string_view, 4> kServerSearchMembers = {
    server_member::kRemark, server_member::kAddress, server_member::kLocation,
    server_member::kUser};
inline constexpr std::array<std::string_view, 3> kAccountSearchMembers = {
    account_member::kAccount, account_member::kRemark, account_member::kNotes};

// The searched members of every record of one register, taken once for a search.
class SearchTexts {
 public:
  SearchTexts(const JsonDocument& document, std::span<const std::string_view> members);

  std::size_t size() const { return records_.size(); }
  // Whether a searched member of the record holds the text; never for an empty text.
  bool Holds(std::size_t record, std::string_view text) const;
  // The first record from first up to end (not included) that holds the text.
  std::optional<std::size_t> Find(std::size_t first, std::size_t end, std::string_view text) const;

 private:
  // Each record's members, Latin capitals made small, apart by a character no typed
  // text holds.
  std::vector<std::string> records_;
};

// Where a record lies: the register (a group in the order searched) and the record in it.
struct SearchPlace {
  std::size_t group = 0;
  std::size_t record = 0;
  friend bool operator==(const SearchPlace&, const SearchPlace&) = default;
};

// Gives the texts of register group, or nullptr when it cannot be read (it is passed
// over). Each register is asked for at most once per search.
using SearchRegister = std::function<const SearchTexts*(std::size_t group)>;

// The first record holding the text from a place on: the rest of its register, the
// registers after it, round the end to the first, and back to the records before the
// place. nullopt when none does, or for an empty text.
std::optional<SearchPlace> FindRecordFrom(std::size_t groups, SearchPlace from,
                                          std::string_view text, const SearchRegister& texts);

}  // namespace tarnwick
