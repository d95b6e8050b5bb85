/*
 * Loads the account half of the documents, then builds its rows against clock.
 */
#include "accounts/account_load.h"

namespace tarnwick {

LoadedAccounts LoadAccounts(AccountDocument& documents, const Clock& clock) {
  LoadedAccounts loaded;
  loaded.load = documents.LoadAccountDocument();
  loaded.rows = BuildAccountRows(documents.accounts(), clock);
  return loaded;
}

}  // namespace tarnwick
