/*
 * Loads a group into the server half of the document and builds its rows in one call, returning
 * the group name, the load result and the rows together.
 */
#include "servers/server_load.h"

namespace tarnwick {

LoadedServers LoadServers(AccountDocument& documents, std::string_view group, const Clock& clock) {
  LoadedServers loaded;
  loaded.group = group;
  loaded.load = documents.LoadServerGroup(group);
  loaded.rows = BuildServerRows(documents.servers(), clock);
  return loaded;
}

}  // namespace tarnwick
