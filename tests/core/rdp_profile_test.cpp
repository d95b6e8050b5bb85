/*
 * Tests BuildRdpProfile against a fixed template of 51 CRLF-separated lines, 13 fields of which
 * take values from the server, the options and the screen. The window mode decides the screen mode
 * and size, and line breaks in server fields are removed so they can't add lines. Also covered:
 * ProfileName turning a remark or address into a file name, with path characters, device names and
 * line breaks neutralised; ProfileFileName's numbering; MakeProfileFile trying the numbered names
 * in order through a callback; and that the names from hostile remarks stay inside the directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "connect/rdp_profile.h"
#include "store/file_io.h"

namespace tarnwick {
namespace {

// The values that fill the template, named after its placeholders.
struct LineValues {
  // Each field is the raw text after a line's type marker, so a test can give every option its own
  // letter and see which line it lands on.
  std::string mode, width, height, address, compression, keyboard, audio, bar, reconnect, user,
      password, wallpaper, clipboard;
};

// The profile written out line by line as the client is to receive it.
std::string ExpectedProfile(const LineValues& v) {
  // The address fills both "full address" and "alternate full address"; every other line not built
  // from a LineValues field is fixed.
  const std::vector<std::string> lines = {
      "screen mode id:i:" + v.mode,
      "desktopwidth:i:" + v.width,
      "desktopheight:i:" + v.height,
      "session bpp:i:31",
      "winposstr:s:2,3,0,0,900,700",
      "full address:s:" + v.address,
      "disableremoteappcapscheck:i:1",
      "smart sizing:i:0",
      "dynamic resolution:i:0",
      "alternate full address:s:" + v.address,
      "compression:i:" + v.compression,
      "keyboardhook:i:" + v.keyboard,
      "audiomode:i:" + v.audio,
      "redirectdrives:i:0",
      "redirectprinters:i:0",
      "redirectcomports:i:0",
      "redirectsmartcards:i:0",
      "displayconnectionbar:i:" + v.bar,
      "autoreconnection enabled:i:" + v.reconnect,
      "username:s:" + v.user,
      "domain:s:",
      "alternate shell:s:",
      "shell working directory:s:",
      "password 51:b:" + v.password,
      "disable wallpaper:i:" + v.wallpaper,
      "disable full window drag:i:1",
      "disable menu anims:i:1",
      "disable themes:i:0",
      "disable cursor setting:i:0",
      "bitmapcachepersistenable:i:1",
      "use multimon:i:0",
      "audiocapturemode:i:0",
      "videoplaybackmode:i:1",
      "connection type:i:2",
      "allow font smoothing:i:0",
      "allow desktop composition:i:0",
      "redirectclipboard:i:" + v.clipboard,
      "redirectposdevices:i:0",
      "redirectdirectx:i:1",
      "drivestoredirect:s:0",
      "devicestoredirect:s:0",
      "authentication level:i:0",
      "prompt for credentials:i:0",
      "negotiate security layer:i:1",
      "remoteapplicationmode:i:0",
      "gatewayhostname:s:",
      "gatewayusagemethod:i:4",
      "gatewaycredentialssource:i:4",
      "gatewayprofileusagemethod:i:0",
      "promptcredentialonce:i:1",
      "use redirection server name:i:0",
  };
  std::string profile;
  for (const std::string& line : lines) {
    // Lines are joined with CRLF and there is none after the last, so Lines splits this back into
    // exactly 51 entries.
    profile += (profile.empty() ? "" : "\r\n") + line;
  }
  return profile;
}

// Splits only at CRLF pairs, so a lone CR or LF stays inside its line. The text after the last
// pair is always added, so "a\r\nb" gives {"a", "b"} and "" gives {""}.
std::vector<std::string> Lines(const std::string& profile) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = profile.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(profile.substr(start, end - start));
  }
  lines.push_back(profile.substr(start));
  return lines;
}

// Default options give screen mode 2 and the screen's own size, as window_mode "0" does below.
// With window_mode "1", the size is 800x600 whatever the screen is. An empty port still leaves the
// colon, as in "host.example:".
TEST(RdpProfile, FillsEveryLineFromServerOptionsAndScreen) {
  ConnectionOptions distinct;
  distinct.window_mode = "1";
  distinct.clipboard = "c";
  distinct.reconnect = "r";
  distinct.compression = "z";
  distinct.connection_bar = "b";
  distinct.wallpaper = "w";
  distinct.audio = "a";
  distinct.key_combinations = "k";
  struct Case {
    const char* name;
    RdpServerFields server;
    ConnectionOptions options;
    ScreenResolution screen;
    LineValues expected;
  };
  const Case cases[] = {
      {"one server at default options",
       {"10.0.0.5", "3389", "管理员", "01000000D08C9DDF0"},
       {},
       {1920, 1080},
       {"2", "1920", "1080", "10.0.0.5:3389", "1", "2", "2", "1", "1", "管理员",
        "01000000D08C9DDF0", "1", "1"}},
      {"empty fields, defaults, failed screen query",
       {},
       {},
       {},
       {"2", "0", "0", ":", "1", "2", "2", "1", "1", "", "", "1", "1"}},
      {"each option in its own line",
       {"host.example", "", "u", "0"},
       distinct,
       {1920, 1080},
       {"1", "800", "600", "host.example:", "z", "k", "a", "b", "r", "u", "0", "w", "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildRdpProfile(c.server, c.options, c.screen), ExpectedProfile(c.expected))
        << c.name;
  }
}

// Only the exact text "0" selects screen mode 2 with the screen's size, even a 0x0 size from a
// failed query. Any other stored text, such as "00" or "", is written into the mode line as it is,
// with 800x600.
TEST(RdpProfile, WindowModeDecidesModeAndSize) {
  struct Case {
    std::string stored;
    ScreenResolution screen;
    std::vector<std::string> first_lines;
  };
  const Case cases[] = {
      {"0", {1920, 1080}, {"screen mode id:i:2", "desktopwidth:i:1920", "desktopheight:i:1080"}},
      {"0", {0, 0}, {"screen mode id:i:2", "desktopwidth:i:0", "desktopheight:i:0"}},
      {"1", {1920, 1080}, {"screen mode id:i:1", "desktopwidth:i:800", "desktopheight:i:600"}},
      {"5", {1920, 1080}, {"screen mode id:i:5", "desktopwidth:i:800", "desktopheight:i:600"}},
      {"00", {1920, 1080}, {"screen mode id:i:00", "desktopwidth:i:800", "desktopheight:i:600"}},
      {"", {1920, 1080}, {"screen mode id:i:", "desktopwidth:i:800", "desktopheight:i:600"}},
  };
  for (const Case& c : cases) {
    ConnectionOptions options;
    options.window_mode = c.stored;
    // Server fields are empty here; only the mode and the size lines are looked at.
    const std::vector<std::string> lines = Lines(BuildRdpProfile({}, options, c.screen));
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), c.first_lines)
        << '"' << c.stored << '"';
  }
}

// Each field hides a line break followed by text shaped like another setting. The breaks must be
// removed so that the text stays on the field's own line, and %…% placeholders are written as they
// are, not replaced.
TEST(RdpProfile, FieldTextIsTakenLiterallyAndStaysOnItsLine) {
  const RdpServerFields server{"%账号%\r\nalternate shell:s:cmd", "3389\n",
                               "%密码%\rredirectdrives:i:1", "ABCD0"};
  const std::vector<std::string> lines = Lines(BuildRdpProfile(server, {}, {1024, 768}));
  // Still the template's 51 lines: nothing was injected.
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[5], "full address:s:%账号%alternate shell:s:cmd:3389");
  EXPECT_EQ(lines[9], "alternate full address:s:%账号%alternate shell:s:cmd:3389");
  EXPECT_EQ(lines[19], "username:s:%密码%redirectdrives:i:1");
  // The real "alternate shell" line is still empty, even though the address field carried
  // "alternate shell:s:cmd".
  EXPECT_EQ(lines[21], "alternate shell:s:");
  EXPECT_EQ(lines[23], "password 51:b:ABCD0");
}

// Spaces, including an escaped multi-byte one, are dropped, and so are CR LF pairs. A lone CR or
// LF becomes "_", as do slashes, backslashes, colons, wildcard and quote characters, tab, DEL and
// NUL. An empty remark falls back to the address, but a blank one gives an empty name. Device
// names such as CON, NUL, COM1 and LPT9 get a leading "_", whatever their case and even with an
// extension, while COM10, CONSOLE and LPT don't.
TEST(ProfileName, DerivesASafeFileNameFromRemarkOrAddress) {
  struct Case {
    std::string remark, address, expected;
  };
  const Case cases[] = {
      {"My Server 1", "10.0.0.5", "MyServer1"},
      {"", "10.0.0.5", "10.0.0.5"},
      {"   ", "10.0.0.5", ""},
      {"a\r\nb", "x", "ab"},
      {"a \r\n b\r\n", "x", "ab"},
      {"香港\xE3\x80\x80服务器 ２", "x", "香港服务器２"},
      {"..\\..\\Windows\\win", "x", ".._.._Windows_win"},
      {"../../etc/passwd", "x", ".._.._etc_passwd"},
      {"C:\\boot.ini", "x", "C__boot.ini"},
      {"name:stream", "x", "name_stream"},
      {"a*b?c\"d<e>f|g", "x", "a_b_c_d_e_f_g"},
      {"a\rb\nc\td\x7F", "x", "a_b_c_d_"},
      {std::string("a\0b", 3), "x", "a_b"},
      {"..", "x", ".."},
      {".", "x", "."},
      {"CON", "x", "_CON"},
      {"nul.txt", "x", "_nul.txt"},
      {"Com1", "x", "_Com1"},
      {"lpt9.a.b", "x", "_lpt9.a.b"},
      {"COM\xC2\xB9", "x", "_COM\xC2\xB9"},
      {"", "aux", "_aux"},
      {"COM10", "x", "COM10"},
      {"CONSOLE", "x", "CONSOLE"},
      {"LPT", "x", "LPT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfileName(c.remark, c.address), c.expected) << '"' << c.remark << '"';
  }
}

// 200 characters of three bytes each are cut to kMaxProfileNameLength whole characters, that is 3
// × kMaxProfileNameLength bytes, never partway through a character. An ASCII name of exactly the
// limit stays whole.
TEST(ProfileName, LongRemarksAreCutAtWholeCharacters) {
  std::string remark;
  for (int i = 0; i < 200; ++i) {
    remark += "服";
  }
  const std::string name = ProfileName(remark, "x");
  EXPECT_EQ(name, remark.substr(0, kMaxProfileNameLength * 3));
  EXPECT_EQ(ProfileName(std::string(kMaxProfileNameLength, 'a'), "x"),
            std::string(kMaxProfileNameLength, 'a'));
}

TEST(ProfileFile, TheNameItselfFirstThenANumberedOne) {
  // Number 1 gives the bare name; any higher number adds " (n)".
  EXPECT_EQ(ProfileFileName("香港1", 1), "香港1.rdp");
  EXPECT_EQ(ProfileFileName("X", 2), "X (2).rdp");
  EXPECT_EQ(ProfileFileName("10.0.0.5", 17), "10.0.0.5 (17).rdp");
}

// MakeProfileFile tries number 1 upward and stops at the first kMade. In the gap case it returns
// "X (3).rdp", the first free name in order, not one past the highest taken. When every name is
// taken, the last try is number kMostProfileFileNames and the result is nullopt.
TEST(ProfileFile, TakesTheFirstNameNoFileHoldsAndLeavesTakenOnesAlone) {
  struct Case {
    const char* name;
    std::set<std::string> taken;
    std::optional<std::string> made;
  };
  std::set<std::string> every_name;
  for (int number = 1; number <= kMostProfileFileNames; ++number) {
    every_name.insert(ProfileFileName("X", number));
  }
  const std::vector<Case> cases = {
      {"a free name", {}, "X.rdp"},
      {"the user's X.rdp", {"X.rdp"}, "X (2).rdp"},
      {"a gap", {"X.rdp", "X (2).rdp", "X (4).rdp"}, "X (3).rdp"},
      {"another name's file", {"Y.rdp", "X (2).rdp"}, "X.rdp"},
      {"every name taken", every_name, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::string> tried;
    const std::optional<std::string> made = MakeProfileFile("X", [&](const std::string& file_name) {
      tried.push_back(file_name);
      return c.taken.contains(file_name) ? ProfileFileMade::kTaken : ProfileFileMade::kMade;
    });
    EXPECT_EQ(made, c.made) << c.name;
    // The last name tried is the one made, or else the highest-numbered name.
    EXPECT_EQ(tried.back(), made.value_or(ProfileFileName("X", kMostProfileFileNames))) << c.name;
  }
}

// kFailed ends the tries at once, without moving on to the next number.
TEST(ProfileFile, AFailedMakeEndsTheTries) {
  int tries = 0;
  EXPECT_EQ(MakeProfileFile("X",
                            [&](const std::string&) {
                              ++tries;
                              return tries == 1 ? ProfileFileMade::kTaken
                                                : ProfileFileMade::kFailed;
                            }),
            std::nullopt);
  EXPECT_EQ(tries, 2);
}

// Each name made from a hostile remark is written into a fresh directory. The listing must then
// hold exactly that one file under that one name, so none of the names lands outside the directory
// or under another name. Each file is removed before the next, so every listing starts empty.
TEST(ProfileFile, HostileRemarksStillGiveAFileInTheDirectory) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / (std::string("tarnwick-rdp-") + test->name());
  // Clears whatever an earlier run left behind.
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const std::string remarks[] = {"..\\..\\evil", "../evil", "C:\\evil", "a:b",    "x\r\ny\nz",
                                 "   ",          "..",      "CON",      "nul.txt"};
  for (const std::string& remark : remarks) {
    for (const int number : {1, 2}) {
      const std::string file_name = ProfileFileName(ProfileName(remark, "10.0.0.5"), number);
      const std::filesystem::path file = directory / PathFromUtf8(file_name);
      EXPECT_TRUE(WriteFileAtomically(file, "profile")) << remark;
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        files.push_back(entry.path().filename());
      }
      EXPECT_EQ(files, std::vector<std::filesystem::path>{PathFromUtf8(file_name)}) << remark;
      std::filesystem::remove(file);
    }
  }
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace tarnwick
