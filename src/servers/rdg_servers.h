// Servers from a remote-desktop group file (.rdg), an XML file of nested groups of
// servers as a widespread connection manager keeps them. The XML itself is read by the
// system's reader; this maps its element events (store/xml_events.h) to servers:
// - a server's name is its address (a port after ":" or from its connection settings),
//   its display name the remark;
// - its group is the path of the groups around it below the file, "a/b" for a group b
//   inside a group a; a server directly in the file has none;
// - its logon credentials are its own, or those of the nearest group around it that has
//   its own where it inherits them: the user name with the domain before it ("CORP\admin"),
//   the password where the file holds it protected for the current user (or in the clear).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "servers/imported_server.h"
#include "store/xml_events.h"

namespace tarnwick {

// The password of protected bytes (the current user's data protection), nullopt when
// they cannot be unprotected.
using StoredPasswordReader =
    std::function<std::optional<std::string>(std::string_view protected_bytes)>;

class RdgServerReader final : public XmlEventSink {
 public:
  explicit RdgServerReader(StoredPasswordReader read_password);

  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override;
  void Text(std::string_view text) override;
  void EndElement() override;

  // Whether the events were those of a group file: a "file" element as the document or
  // right inside its root.
  bool IsGroupFile() const { return file_seen_; }
  // The servers in the order of the file, at most kMostImportedRows; a password that
  // cannot be deciphered is left empty and the server warns of it.
  ImportedServers Servers() const;

 private:
  enum class Inherit { kUnset, kFromParent, kOwn };
  struct Credentials {
    std::string user;
    std::string domain;
    std::string password;  // as the file holds it
    std::string profile;
    bool clear_password = false;
  };
  enum class Kind { kFile, kGroup, kServer };
  struct Node {
    Kind kind = Kind::kFile;
    std::size_t parent = 0;
    std::string name;
    std::string display_name;
    Inherit credentials_inherit = Inherit::kUnset;
    Credentials credentials;
    Inherit port_inherit = Inherit::kUnset;
    std::string port;
  };
  struct Profile {
    std::string name;
    Credentials credentials;
  };
  enum class Role {
    kIgnored,
    kRoot,
    kNode,
    kProperties,
    kLogonCredentials,
    kConnectionSettings,
    kProfiles,
    kProfile,
    kName,
    kDisplayName,
    kUser,
    kDomain,
    kPassword,
    kProfileName,
    kPort,
  };
  struct Frame {
    Role role;
    std::size_t node = 0;     // the node, or the profile of kProfile and its fields
    bool of_profile = false;  // the credentials fields belong to a profile
  };

  Frame FrameOf(std::string_view name, std::span<const XmlAttribute> attributes);
  Frame NodeFrame(Kind kind, const Frame& parent);
  Frame CredentialsFrame(const Frame& parent, std::span<const XmlAttribute> attributes);
  void StoreField(const Frame& frame, std::string text);
  Credentials& CredentialsOf(const Frame& frame);
  struct Deciphered {
    std::string password;
    bool failed = false;
  };
  // What the servers of a file share, worked out once.
  struct Lookup {
    std::map<std::string, std::size_t> profiles;  // name -> the last profile of that name
    std::map<const Credentials*, Deciphered> passwords;
  };
  const Credentials* EffectiveCredentials(std::size_t node, const Lookup& lookup) const;
  const Deciphered& PasswordOf(const Credentials& credentials, Lookup& lookup) const;
  std::string EffectivePort(std::size_t node) const;
  std::string GroupPath(std::size_t node) const;
  ImportedServer ServerOf(std::size_t node, Lookup& lookup) const;

  StoredPasswordReader read_password_;
  std::vector<Frame> frames_;
  std::vector<Node> nodes_;
  std::vector<Profile> profiles_;
  std::string text_;
  std::size_t servers_ = 0;
  bool cut_ = false;
  bool file_seen_ = false;
};

}  // namespace tarnwick
