// The expiry date an editor saves. It starts at "now" for a new record or at the stored
// date of the record being changed, and follows the date picker once the user picks a
// date. A stored text that is no date is kept as it is until a date is picked, so that
// opening and saving a record never turns an unreadable date into a made-up one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/local_clock.h"

namespace tarnwick {

class PickedExpiry {
 public:
  // A new record: the current date-time.
  static PickedExpiry ForNewRecord(const Clock& clock);
  // A stored record: its date text as ParseDateTime reads it.
  static PickedExpiry ForStoredText(std::string_view stored);

  // The user picked a date in the editor.
  void Pick(double date);

  // The date to show in the picker; nullopt when the stored text is no date and none has
  // been picked.
  std::optional<double> date() const { return date_; }

  // What goes into the record: the date as "yyyy-MM-dd", or the stored text unchanged
  // when it is no date and no date has been picked.
  std::string TextToSave() const;

 private:
  std::optional<double> date_;
  std::string unreadable_text_;
};

// What an import stores as the expiry of a record the source dates with written: that date
// as "yyyy-MM-dd", or today's, as for a new record, when written is no date.
std::string ExpiryTextOfImport(std::string_view written, const Clock& clock);

}  // namespace tarnwick
