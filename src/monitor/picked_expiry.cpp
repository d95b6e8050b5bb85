/*
 * Holds a parsed, current or picked date, or else the stored text that did not parse. TextToSave
 * formats the date when there is one and returns that text unchanged otherwise.
 */
#include "monitor/picked_expiry.h"

#include "base/automation_date.h"
#include "monitor/format_date_time.h"
#include "monitor/parse_date_time.h"

namespace tarnwick {

PickedExpiry PickedExpiry::ForNewRecord(const Clock& clock) {
  PickedExpiry expiry;
  expiry.date_ = clock.Now();
  return expiry;
}

PickedExpiry PickedExpiry::ForStoredText(std::string_view stored) {
  PickedExpiry expiry;
  const double date = ParseDateTime(stored);
  // EarliestDate is what ParseDateTime returns on failure, so the stored text is kept as it is.
  if (date == EarliestDate) {
    expiry.unreadable_text_ = stored;
  } else {
    expiry.date_ = date;
  }
  return expiry;
}

void PickedExpiry::Pick(double date) {
  date_ = date;
  unreadable_text_.clear();
}

std::string PickedExpiry::TextToSave() const {
  if (!date_) {
    return unreadable_text_;
  }
  return FormatDateTimeText(*date_, /*style=*/1, /*part=*/1, /*hour_mode=*/2);
}

std::string ExpiryTextOfImport(std::string_view written, const Clock& clock) {
  const PickedExpiry expiry = PickedExpiry::ForStoredText(written);
  // A readable import date is saved reformatted; otherwise the clock's current time is saved
  // instead.
  return expiry.date() ? expiry.TextToSave() : PickedExpiry::ForNewRecord(clock).TextToSave();
}

}  // namespace tarnwick
