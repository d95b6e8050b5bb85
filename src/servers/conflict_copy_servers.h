// The servers a conflict copy of a group (see conflict_copy_name.h) holds that the group
// does not: what a merge of the copy into its group offers, as an import reads servers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "servers/imported_server.h"
#include "store/json_document.h"

namespace tarnwick {

// Each record of the copy, in its order, that no record of the group holds member for
// member, once, its password deciphered with the data key. A record the group holds
// changed is offered too: the import's preview tells it as a server already there.
std::vector<ImportedServer> ServersOnlyInCopy(const JsonDocument& copy, const JsonDocument& group,
                                              std::string_view data_key);

// The question that offers the copy's servers for merging into its group, answered with
// 是 (the servers shown in the import window) or 否 (the copy stays for now).
std::string ConflictCopyQuestion(std::string_view copy, std::string_view group,
                                 std::size_t servers);
// The note of a copy that held nothing its group does not, moved into 备份.
std::string ConflictCopyKeptNote(std::string_view copy, std::string_view group);
// The balloon of a copy that could not be read whole or moved into 备份.
std::string ConflictCopyNotReadMessage(std::string_view copy);
std::string ConflictCopyNotMovedMessage(std::string_view copy);

}  // namespace tarnwick
