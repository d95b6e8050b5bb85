/*
 * Builds the text of a connection profile and the name of its file. BuildRdpProfile turns server
 * fields and options into one-line values, and FillTemplate puts them in place of the %…%
 * placeholders. ProfileName cleans a remark or address into a file-name stem, and MakeProfileFile
 * tries numbered names through the caller's make until one is made.
 */
#include "connect/rdp_profile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace tarnwick {

// Settings are joined by CR LF, with none after the last; a placeholder without an entry in
// BuildRdpProfile's list would be copied as it stands.
const std::string_view kRdpProfileTemplate =
    "screen mode id:i:%窗口模式%\r\n"
    "desktopwidth:i:%分辨率宽%\r\n"
    "desktopheight:i:%分辨率高%\r\n"
    "session bpp:i:31\r\n"
    "winposstr:s:2,3,0,0,900,700\r\n"
    "full address:s:%服务器地址%\r\n"
    "disableremoteappcapscheck:i:1\r\n"
    "smart sizing:i:0\r\n"
    "dynamic resolution:i:0\r\n"
    "alternate full address:s:%服务器地址%\r\n"
    "compression:i:%压缩%\r\n"
    "keyboardhook:i:%组合键%\r\n"
    "audiomode:i:%音频播放%\r\n"
    "redirectdrives:i:0\r\n"
    "redirectprinters:i:0\r\n"
    "redirectcomports:i:0\r\n"
    "redirectsmartcards:i:0\r\n"
    "displayconnectionbar:i:%全屏栏%\r\n"
    "autoreconnection enabled:i:%重连%\r\n"
    "username:s:%账号%\r\n"
    "domain:s:\r\n"
    "alternate shell:s:\r\n"
    "shell working directory:s:\r\n"
    "password 51:b:%密码%\r\n"
    "disable wallpaper:i:%桌面背景%\r\n"
    "disable full window drag:i:1\r\n"
    "disable menu anims:i:1\r\n"
    "disable themes:i:0\r\n"
    "disable cursor setting:i:0\r\n"
    "bitmapcachepersistenable:i:1\r\n"
    "use multimon:i:0\r\n"
    "audiocapturemode:i:0\r\n"
    "videoplaybackmode:i:1\r\n"
    "connection type:i:2\r\n"
    "allow font smoothing:i:0\r\n"
    "allow desktop composition:i:0\r\n"
    "redirectclipboard:i:%剪贴板%\r\n"
    "redirectposdevices:i:0\r\n"
    "redirectdirectx:i:1\r\n"
    "drivestoredirect:s:0\r\n"
    "devicestoredirect:s:0\r\n"
    "authentication level:i:0\r\n"
    "prompt for credentials:i:0\r\n"
    "negotiate security layer:i:1\r\n"
    "remoteapplicationmode:i:0\r\n"
    "gatewayhostname:s:\r\n"
    "gatewayusagemethod:i:4\r\n"
    "gatewaycredentialssource:i:4\r\n"
    "gatewayprofileusagemethod:i:0\r\n"
    "promptcredentialonce:i:1\r\n"
    "use redirection server name:i:0";

namespace {

struct Substitution {
  std::string_view placeholder;
  std::string value;
};

// A value stays on its own line: CR and LF would start new settings.
std::string SingleLine(std::string_view text) {
  std::string line(text);
  std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
  return line;
}

// At each position the first placeholder that starts there is replaced and skipped over; any other
// byte is copied alone. Inserted values are not scanned again, so a user name that holds a
// placeholder stays literal.
std::string FillTemplate(std::span<const Substitution> substitutions) {
  std::string profile;
  std::size_t position = 0;
  while (position < kRdpProfileTemplate.size()) {
    const std::string_view rest = kRdpProfileTemplate.substr(position);
    const auto match =
        std::find_if(substitutions.begin(), substitutions.end(),
                     [rest](const Substitution& s) { return rest.starts_with(s.placeholder); });
    if (match == substitutions.end()) {
      profile += rest.front();
      ++position;
    } else {
      profile += match->value;
      position += match->placeholder.size();
    }
  }
  return profile;
}

// U+3000, the ideographic space, as its three UTF-8 bytes.
constexpr std::string_view kFullWidthSpace = "\u3000";

void EraseAll(std::string& text, std::string_view part) {
  // The search resumes at the same offset because the erase pulls the following text into it: "a
  // b" with " " becomes "ab".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

bool IsForbiddenInFileName(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes of 0x80 and above pass, so multi-byte UTF-8 characters are kept whole.
  return byte < 0x20 || byte == 0x7F ||
         std::string_view(R"(\/:*?"<>|)").find(c) != std::string_view::npos;
}

// Windows opens a device for these names, whatever ending follows the first dot.
bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot is compared, upper-cased in ASCII: "com1.backup" matches as
  // COM1, while "COM10" does not, because its number is not in the list.
  std::string stem(name.substr(0, name.find('.')));
  std::transform(stem.begin(), stem.end(), stem.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (std::find(std::begin(kDevices), std::end(kDevices), stem) != std::end(kDevices)) {
    return true;
  }
  if (!stem.starts_with("COM") && !stem.starts_with("LPT")) {
    return false;
  }
  const std::string_view number = std::string_view(stem).substr(3);
  static constexpr std::string_view kNumbers[] = {"0", "1", "2", "3",      "4",      "5",     "6",
                                                  "7", "8", "9", "\u00B9", "\u00B2", "\u00B3"};
  return std::find(std::begin(kNumbers), std::end(kNumbers), number) != std::end(kNumbers);
}

// Cuts UTF-8 text after max_characters code points.
void Truncate(std::string& text, std::size_t max_characters) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool starts_character = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    // Only lead bytes are counted, and the cut falls before the lead that would be one too many,
    // so no character is split: "aéb" with max 2 counts a at 0 and é at 1, skips é's second byte
    // and cuts at 3, giving "aé".
    if (starts_character && characters++ == max_characters) {
      text.resize(at);
      return;
    }
  }
}

}  // namespace

std::string ProfileName(std::string_view remark, std::string_view address) {
  std::string name(remark.empty() ? address : remark);
  // Spaces, full-width spaces and CR LF pairs are removed outright; a lone CR or LF is a control
  // byte and becomes '_' in the next step.
  EraseAll(name, " ");
  EraseAll(name, kFullWidthSpace);
  EraseAll(name, "\r\n");
  std::replace_if(name.begin(), name.end(), IsForbiddenInFileName, '_');
  // Truncation comes after replacement and the device check comes last, so the name tested is the
  // one used: "Nul" becomes "_Nul".
  Truncate(name, kMaxProfileNameLength);
  if (IsDeviceName(name)) {
    name.insert(name.begin(), '_');
  }
  return name;
}

std::string ProfileFileName(std::string_view profile_name, int number) {
  std::string name(profile_name);
  if (number > 1) {
    // Number 1 gives the plain name; 3 gives "name (3).rdp".
    name += " (" + std::to_string(number) + ")";
  }
  return name + ".rdp";
}

std::optional<std::string> MakeProfileFile(
    std::string_view profile_name,
    const std::function<ProfileFileMade(const std::string& file_name)>& make) {
  for (int number = 1; number <= kMostProfileFileNames; ++number) {
    std::string file_name = ProfileFileName(profile_name, number);
    // kTaken tries the next number and kFailed stops at once; after kMostProfileFileNames taken
    // names there is no file.
    switch (make(file_name)) {
      case ProfileFileMade::kMade:
        return file_name;
      case ProfileFileMade::kTaken:
        break;
      case ProfileFileMade::kFailed:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string BuildRdpProfile(const RdpServerFields& server, const ConnectionOptions& options,
                            ScreenResolution screen) {
  // Full screen is stored as "0" and written as the client's mode 2 at the screen's size;
  // any other stored text is taken as the window mode itself, at 800 by 600.
  const bool full_screen = options.window_mode == "0";
  // Address and port are joined by a colon before the line check: "srv" and "3389" give
  // "srv:3389".
  const std::array<Substitution, 13> substitutions{{
      {"%服务器地址%", SingleLine(server.address + ":" + server.port)},
      {"%账号%", SingleLine(server.user)},
      {"%密码%", SingleLine(server.protected_password)},
      {"%窗口模式%", full_screen ? "2" : SingleLine(options.window_mode)},
      {"%分辨率宽%", full_screen ? std::to_string(screen.width) : "800"},
      {"%分辨率高%", full_screen ? std::to_string(screen.height) : "600"},
      {"%压缩%", SingleLine(options.compression)},
      {"%组合键%", SingleLine(options.key_combinations)},
      {"%音频播放%", SingleLine(options.audio)},
      {"%剪贴板%", SingleLine(options.clipboard)},
      {"%全屏栏%", SingleLine(options.connection_bar)},
      {"%重连%", SingleLine(options.reconnect)},
      {"%桌面背景%", SingleLine(options.wallpaper)},
  }};
  return FillTemplate(substitutions);
}

}  // namespace tarnwick
