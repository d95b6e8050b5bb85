/*
 * Maps the XML reader's element events for a .rdg file into servers, in two phases. While events
 * arrive, a stack of frames records the role of each open element. File, group and server elements
 * become nodes in one flat list, and each node points to its parent by index; credentials profiles
 * go into a list of their own. A field's text is stored into its node or profile when its element
 * ends. Servers() then walks the nodes in file order. It settles each server's port, group path
 * and credentials by climbing parents, and deciphers each shared password once.
 */
#include "servers/rdg_servers.h"

#include <algorithm>
#include <utility>

#include "base/ascii_text.h"
#include "base/base64.h"
#include "servers/import_fields.h"

namespace tarnwick {
namespace {

// Marks a node with no parent node, such as the file node; every climb up the parents stops here.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Bounds of what a file may make the reader keep, beyond the servers themselves.
constexpr std::size_t kMostNodes = 2 * kMostImportedRows;
// Profiles past this many are skipped, with every field inside them.
constexpr std::size_t kMostProfiles = 10'000;
// Deeper elements are left out, so that no walk from a server up its groups is long.
constexpr std::size_t kMostDepth = 256;
// A name, a user or a protected password is far shorter; what is longer is cut.
constexpr std::size_t kMostFieldBytes = 4096;
// GroupPath stops adding names once the path has reached this many bytes.
constexpr std::size_t kMostGroupPathBytes = 512;
// A resolved port equal to this is left empty, so the server shows the default.
constexpr std::string_view kDefaultPort = "3389";

// Blank-only text gives empty; for example " 10\n" gives first 1 and last 2, so "10".
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Names are matched without case, and the value comes back trimmed and lower-cased, so "FromParent
// " equals "fromparent". An absent attribute gives empty, which is neither "fromparent" nor
// "true".
std::string AttributeValue(std::span<const XmlAttribute> attributes, std::string_view name) {
  for (const XmlAttribute& attribute : attributes) {
    if (LowerAscii(attribute.name) == name) {
      return LowerAscii(Trimmed(attribute.value));
    }
  }
  return {};
}

// "DOMAIN\user", as the system's logon asks for it; a user that already names its domain
// ("CORP\admin", "admin@corp.example") stays as it is.
std::string JoinDomain(const std::string& user, const std::string& domain) {
  // For example, user "admin" with domain "CORP" gives "CORP\admin". An empty user or domain
  // leaves the user unchanged.
  if (user.empty() || domain.empty() || user.find_first_of("\\@") != std::string::npos) {
    return user;
  }
  return domain + "\\" + user;
}

}  // namespace

RdgServerReader::RdgServerReader(StoredPasswordReader read_password)
    : read_password_(std::move(read_password)) {}

// Each start pushes exactly one frame, so the pop in EndElement always matches the element that
// ends. Past kMostDepth open elements the frame is kIgnored, and FrameOf ignores every child of an
// ignored frame.
void RdgServerReader::StartElement(std::string_view name,
                                   std::span<const XmlAttribute> attributes) {
  // Together with the clear in EndElement, this means a field keeps only the text after its last
  // child element.
  text_.clear();
  frames_.push_back(frames_.size() < kMostDepth ? FrameOf(name, attributes)
                                                : Frame{Role::kIgnored});
}

void RdgServerReader::Text(std::string_view text) {
  // Only field frames collect text. The test relies on every field role standing at or after kName
  // in the enum, and EndElement relies on the same order.
  if (frames_.empty() || frames_.back().role < Role::kName) {
    return;
  }
  // Keeps text_ within kMostFieldBytes. With 4000 bytes held, a 200-byte chunk adds 96; once text_
  // is full, min stops the subtraction from wrapping and nothing is added.
  text_.append(text.substr(0, kMostFieldBytes - std::min(kMostFieldBytes, text_.size())));
}

void RdgServerReader::EndElement() {
  if (frames_.empty()) {
    return;
  }
  // The frame is copied because pop_back destroys it.
  const Frame frame = frames_.back();
  frames_.pop_back();
  if (frame.role >= Role::kName) {
    StoreField(frame, std::string(Trimmed(text_)));
  }
  text_.clear();
}

// Chooses the new element's role from its parent's frame; element names compare lower-cased.
RdgServerReader::Frame RdgServerReader::FrameOf(std::string_view name,
                                                std::span<const XmlAttribute> attributes) {
  const std::string element = LowerAscii(name);
  if (frames_.empty()) {
    // A document element named file is the file node. Any other document element becomes a root
    // whose direct file child can still be the file node.
    return element == "file" ? NodeFrame(Kind::kFile, {Role::kRoot}) : Frame{Role::kRoot};
  }
  const Frame parent = frames_.back();
  switch (parent.role) {
    case Role::kRoot:
      return element == "file" && frames_.size() == 1 ? NodeFrame(Kind::kFile, parent)
                                                      : Frame{Role::kIgnored};
    case Role::kNode:
      // A server holds no groups, servers or profiles, but its properties and fields are read the
      // same way as a group's.
      if (nodes_[parent.node].kind != Kind::kServer) {
        if (element == "group") {
          return NodeFrame(Kind::kGroup, parent);
        }
        if (element == "server") {
          return NodeFrame(Kind::kServer, parent);
        }
        if (element == "credentialsprofiles") {
          return {Role::kProfiles, parent.node};
        }
      }
      if (element == "properties") {
        return {Role::kProperties, parent.node};
      }
      // A node's name, display name, credentials and connection settings may stand directly in it
      // or inside its properties element.
      [[fallthrough]];
    case Role::kProperties:
      if (element == "name") {
        return {Role::kName, parent.node};
      }
      if (element == "displayname") {
        return {Role::kDisplayName, parent.node};
      }
      if (element == "logoncredentials") {
        return CredentialsFrame(parent, attributes);
      }
      if (element == "connectionsettings") {
        // Any value other than fromparent, an absent attribute included, makes the port the node's
        // own. A node with no connectionsettings stays kUnset, and EffectivePort climbs past it.
        nodes_[parent.node].port_inherit = AttributeValue(attributes, "inherit") == "fromparent"
                                               ? Inherit::kFromParent
                                               : Inherit::kOwn;
        return {Role::kConnectionSettings, parent.node};
      }
      return {Role::kIgnored};
    case Role::kLogonCredentials:
    case Role::kProfile: {
      // Profile fields carry the profile's index with of_profile set; a node's credential fields
      // carry the node.
      const Frame field{Role::kIgnored, parent.node, parent.of_profile};
      if (element == "username") {
        return {Role::kUser, field.node, field.of_profile};
      }
      if (element == "domain") {
        return {Role::kDomain, field.node, field.of_profile};
      }
      if (element == "profilename") {
        return {Role::kProfileName, field.node, field.of_profile};
      }
      if (element == "password") {
        // Set when the password element starts, so it is known before StoreField stores the text.
        CredentialsOf(field).clear_password =
            AttributeValue(attributes, "storeascleartext") == "true";
        return {Role::kPassword, field.node, field.of_profile};
      }
      return {Role::kIgnored};
    }
    case Role::kConnectionSettings:
      return element == "port" ? Frame{Role::kPort, parent.node} : Frame{Role::kIgnored};
    case Role::kProfiles:
      if (element != "credentialsprofile" || profiles_.size() >= kMostProfiles) {
        return {Role::kIgnored};
      }
      profiles_.emplace_back();
      // The frame's node is the new profile's index.
      return {Role::kProfile, profiles_.size() - 1, true};
    default:
      return {Role::kIgnored};
  }
}

RdgServerReader::Frame RdgServerReader::NodeFrame(Kind kind, const Frame& parent) {
  // A server past the limit sets cut_, so the result reports that servers were left out. Any node
  // past kMostNodes is dropped without notice, together with everything inside it.
  if (kind == Kind::kServer && servers_ >= kMostImportedRows) {
    cut_ = true;
    return {Role::kIgnored};
  }
  if (nodes_.size() >= kMostNodes) {
    return {Role::kIgnored};
  }
  // Counted only once the node is kept, so servers_ equals the number of server nodes in nodes_.
  servers_ += kind == Kind::kServer ? 1 : 0;
  file_seen_ = file_seen_ || kind == Kind::kFile;
  Node& node = nodes_.emplace_back();
  node.kind = kind;
  node.parent = parent.role == Role::kNode ? parent.node : kNone;
  return {Role::kNode, nodes_.size() - 1};
}

RdgServerReader::Frame RdgServerReader::CredentialsFrame(const Frame& parent,
                                                         std::span<const XmlAttribute> attributes) {
  Node& node = nodes_[parent.node];
  // A second logonCredentials element in the same node replaces the first: its inherit mode is
  // read again and every field starts empty.
  node.credentials_inherit =
      AttributeValue(attributes, "inherit") == "fromparent" ? Inherit::kFromParent : Inherit::kOwn;
  node.credentials = {};
  return {Role::kLogonCredentials, parent.node};
}

RdgServerReader::Credentials& RdgServerReader::CredentialsOf(const Frame& frame) {
  return frame.of_profile ? profiles_[frame.node].credentials : nodes_[frame.node].credentials;
}

void RdgServerReader::StoreField(const Frame& frame, std::string text) {
  switch (frame.role) {
    case Role::kName:
      nodes_[frame.node].name = std::move(text);
      break;
    case Role::kDisplayName:
      nodes_[frame.node].display_name = std::move(text);
      break;
    case Role::kPort:
      nodes_[frame.node].port = std::move(text);
      break;
    case Role::kUser:
      CredentialsOf(frame).user = std::move(text);
      break;
    case Role::kDomain:
      CredentialsOf(frame).domain = std::move(text);
      break;
    case Role::kPassword:
      CredentialsOf(frame).password = std::move(text);
      break;
    case Role::kProfileName:
      // A profile's own name is also copied into its credentials. In a node's credentials,
      // profileName only names the profile to use.
      if (frame.of_profile) {
        profiles_[frame.node].name = text;
      }
      CredentialsOf(frame).profile = std::move(text);
      break;
    default:
      break;
  }
}

// A node's own credentials, or those of the nearest node around it that has its own
// where it inherits; credentials that name a profile of the file and hold no user or
// password of their own are the profile's.
const RdgServerReader::Credentials* RdgServerReader::EffectiveCredentials(
    std::size_t node, const Lookup& lookup) const {
  // Climbs while a node inherits or never said. For example: server, then a group with FromParent,
  // then a group with its own credentials; the last group's credentials are used. Climbing past
  // the file node gives nullptr, and the server then gets no user.
  while (node != kNone && nodes_[node].credentials_inherit != Inherit::kOwn) {
    node = nodes_[node].parent;
  }
  if (node == kNone) {
    return nullptr;
  }
  const Credentials& own = nodes_[node].credentials;
  // An own user or password wins over a named profile. A profile name that is not found falls back
  // to the own, empty credentials.
  if (!own.user.empty() || !own.password.empty() || own.profile.empty()) {
    return &own;
  }
  const auto profile = lookup.profiles.find(own.profile);
  return profile == lookup.profiles.end() ? &own : &profiles_[profile->second].credentials;
}

// Credentials that many servers share are deciphered once.
const RdgServerReader::Deciphered& RdgServerReader::PasswordOf(const Credentials& credentials,
                                                               Lookup& lookup) const {
  // Keyed by the credentials' address, so every server that resolves to the same node or profile
  // shares one result. The reference returned stays valid because std::map does not move its
  // elements on insertion.
  auto [found, added] = lookup.passwords.try_emplace(&credentials);
  if (!added) {
    return found->second;
  }
  Deciphered& deciphered = found->second;
  // Clear text is used as stored. An empty protected password gives an empty password without a
  // warning.
  if (credentials.clear_password) {
    deciphered.password = credentials.password;
  } else if (!credentials.password.empty()) {
    // The stored text is base64 of the protected bytes. Bad base64 and a missing reader both count
    // as failed, the same as a reader that returns nullopt.
    const std::optional<std::string> bytes = DecodeBase64(credentials.password);
    const std::optional<std::string> password =
        bytes && read_password_ ? read_password_(*bytes) : std::nullopt;
    deciphered.password = password.value_or("");
    deciphered.failed = !password;
  }
  return deciphered;
}

std::string RdgServerReader::EffectivePort(std::size_t node) const {
  // Uses the same climb as EffectiveCredentials; when no node has its own settings, the port is
  // empty.
  while (node != kNone && nodes_[node].port_inherit != Inherit::kOwn) {
    node = nodes_[node].parent;
  }
  return node == kNone ? std::string() : nodes_[node].port;
}

std::string RdgServerReader::GroupPath(std::size_t node) const {
  std::vector<std::string_view> names;
  // Starts at the parent, so the server's own name is left out. The file node and unnamed groups
  // are skipped. For a server in b, inside a, inside the file, this collects [b, a].
  for (node = nodes_[node].parent; node != kNone; node = nodes_[node].parent) {
    if (nodes_[node].kind == Kind::kGroup && !nodes_[node].name.empty()) {
      names.push_back(nodes_[node].name);
    }
  }
  std::string path;
  // Read in reverse, so [b, a] becomes "a/b".
  for (auto name = names.rbegin(); name != names.rend() && path.size() < kMostGroupPathBytes;
       ++name) {
    path += path.empty() ? "" : "/";
    path += *name;
  }
  return path;
}

ImportedServer RdgServerReader::ServerOf(std::size_t node, Lookup& lookup) const {
  ImportedServer server;
  SetAddressAndPort(server, nodes_[node].name);
  // Only when the name carried no port are the connection settings consulted.
  if (server.port.empty()) {
    const std::string port = EffectivePort(node);
    server.port = port == kDefaultPort ? std::string() : port;
  }
  server.remark = nodes_[node].display_name;
  server.group = GroupPath(node);
  if (const Credentials* credentials = EffectiveCredentials(node, lookup)) {
    server.user = JoinDomain(credentials->user, credentials->domain);
    const Deciphered& password = PasswordOf(*credentials, lookup);
    server.password = password.password;
    if (password.failed) {
      // The user is kept even when the password could not be deciphered.
      server.warning = std::string(kPasswordNotDecipheredWarning);
    }
  }
  // Checked only after every field is set.
  server.problem = CheckImportedServer(server);
  return server;
}

ImportedServers RdgServerReader::Servers() const {
  Lookup lookup;
  // Later profiles overwrite earlier ones with the same name, so the last profile of a name wins.
  for (std::size_t i = 0; i < profiles_.size(); ++i) {
    lookup.profiles[profiles_[i].name] = i;
  }
  ImportedServers read;
  read.cut = cut_;
  read.servers.reserve(servers_);
  // Nodes were added in the order their elements started, so servers come out in file order.
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    if (nodes_[node].kind == Kind::kServer) {
      read.servers.push_back(ServerOf(node, lookup));
    }
  }
  return read;
}

}  // namespace tarnwick
