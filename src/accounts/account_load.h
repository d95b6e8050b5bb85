// Reading the account file into the account document and building its rows, apart from
// showing them, so that start-up can read the accounts on a second thread while the
// window thread reads the server group.
#pragma once

#include "accounts/account_rows.h"
#include "base/local_clock.h"
#include "store/account_document.h"

namespace tarnwick {

struct LoadedAccounts {
  RegisterLoad load = RegisterLoad::kMissing;  // what the load found in the file
  AccountRows rows;
};

// Loads the account half of documents (see AccountDocument::LoadAccountDocument) and
// builds its rows against clock. Touches nothing of the server half, so it may run while
// another thread loads a server group into the same documents.
LoadedAccounts LoadAccounts(AccountDocument& documents, const Clock& clock);

}  // namespace tarnwick
