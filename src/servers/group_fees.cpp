/*
 * Lists the group names, loads each group with its own reader and adds its fee sums. A group that
 * is unreadable or in use ends the whole sum with nullopt, so no partial total is returned. Other
 * load results are summed from whatever servers the reader then holds.
 */
#include "servers/group_fees.h"

#include "servers/groups.h"
#include "store/account_document.h"
#include "store/record_members.h"

namespace tarnwick {

std::optional<FeeTotals> SumFeesOfAllGroups(const std::filesystem::path& program_directory,
                                            const std::string& pass_phrase, const Clock& clock) {
  const auto groups = ListGroupNames(program_directory);
  if (!groups) {
    return std::nullopt;
  }
  FeeTotals totals;
  for (const std::string& group : *groups) {
    AccountDocument reader(program_directory, pass_phrase);
    const RegisterLoad load = reader.LoadServerGroup(group);
    if (load == RegisterLoad::kUnreadable || load == RegisterLoad::kInUse) {
      return std::nullopt;
    }
    totals += SumFees(reader.servers(), server_member::kExpiry, clock);
  }
  return totals;
}

}  // namespace tarnwick
