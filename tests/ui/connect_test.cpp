/*
 * Tests that a connect writes an RDP profile for the chosen server beside the program, starts the
 * system client on it, and leaves no profile behind. ClientStandIn takes the client's place and
 * records its command line and the profile it read. The fixture builds a one-server document whose
 * password is encrypted with kDataKey. Each test calls Connect, which gives nullopt on success or
 * an error text, and then checks what was recorded.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <dpapi.h>

#include <memory>
#include <sstream>
#include <vector>

#include "connect/client_launch_win.h"
#include "fixtures/scratch_directory.h"
#include "store/field_cipher.h"
#include "store/file_io.h"
#include "store/text_codec.h"
#include "ui/client_stand_in.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// The same key encrypts the fixture's password and goes into every ConnectRequest, so the launch
// can decrypt it.
constexpr std::string_view kDataKey = "0123456789abcdefghij0123456789abcdefghij";

// Splits on CRLF, keeping a trailing empty piece: "a\r\nb\r\n" gives {"a", "b", ""}. Both sides of
// a comparison are split the same way.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The password a profile line "password 51:b:<hex>0" protects.
std::wstring UnprotectedPassword(std::string_view line) {
  // Takes the hex digits after the last colon and reads them in pairs; a lone final digit is
  // skipped, so "0a1" gives {0x0a}.
  const std::string hex(line.substr(line.rfind(':') + 1));
  std::vector<BYTE> blob;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    blob.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  DATA_BLOB in{static_cast<DWORD>(blob.size()), blob.data()};
  DATA_BLOB out{};
  // A fixed text instead of an empty one makes a failed EXPECT_EQ show why it failed.
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) {
    return L"(not unprotected)";
  }
  std::wstring password(reinterpret_cast<const wchar_t*>(out.pbData));
  LocalFree(out.pbData);
  return password;
}

class ConnectTest : public ::testing::Test {
 protected:
  // directory_ is declared before program_ and client_, so it already exists when their paths are
  // built from it.
  ConnectTest()
      : program_(directory_.path() / L"program dir"), client_(directory_.path() / L"rec") {
    std::filesystem::create_directories(program_);
    // The remark "web 01\r\n香港" gives the profile name "web01香港.rdp" used by Profile().
    servers_.Parse(R"([{"服务器地址":"10.0.0.5","端口":"3390","用户名":"admin","密码":")" +
                   EncryptField("密码1", kDataKey) + R"(","备注":"web 01\r\n香港"}])");
  }

  // Connects, and waits until the client has had its time to read the profile.
  std::optional<std::string_view> Connect(const ConnectionOptions& options) {
    // Without this, CommandLine could return the record of an earlier start instead of waiting for
    // this one.
    std::filesystem::remove(directory_.path() / L"rec" / L"command-line.txt");
    ClientLaunches launches;
    return launches.Connect(
        ConnectRequest{servers_, 0, kDataKey, options, ScreenResolution{1920, 1080}, program_});
  }

  std::filesystem::path Profile() const { return program_ / PathFromUtf8("web01香港.rdp"); }

  ScratchDirectory directory_;
  std::filesystem::path program_;
  ClientStandIn client_;
  JsonDocument servers_;
};

TEST_F(ConnectTest, StartsTheSystemClientOnTheQuotedProfileWithTheForceLoginSwitch) {
  ASSERT_TRUE(client_.installed());
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring expected_start =
      L"\"" + std::wstring(system) + L"\\mstsc.exe\" \"" + Profile().wstring() + L"\"";
  // force_login "0" adds /admin, "1" adds /console, "2" leaves only a space, and "-1" adds
  // nothing.
  const std::vector<std::pair<std::string, std::wstring>> cases = {
      {"0", L" /admin "}, {"1", L" /console "}, {"2", L" "}, {"-1", L""}};
  for (const auto& [force_login, ending] : cases) {
    ConnectionOptions options;
    options.force_login = force_login;
    EXPECT_EQ(Connect(options), std::nullopt);
    EXPECT_EQ(client_.CommandLine(), expected_start + ending) << force_login;
    EXPECT_FALSE(std::filesystem::exists(Profile())) << force_login;
  }
}

TEST_F(ConnectTest, TheClientGetsTheProfileOfTheServerAndTheOptions) {
  ConnectionOptions options;
  options.window_mode = "1";
  options.audio = "0";
  ASSERT_EQ(Connect(options), std::nullopt);
  ASSERT_TRUE(client_.CommandLine());
  const std::optional<std::string> got = client_.Profile();
  ASSERT_TRUE(got);
  // The profile is read back in the ANSI code page and converted before it is compared with the
  // UTF-8 text of BuildRdpProfile.
  const std::vector<std::string> lines = Lines(AnsiToUtf8(*got));
  const std::vector<std::string> expected =
      Lines(BuildRdpProfile({"10.0.0.5", "3390", "admin", "-"}, options, {1920, 1080}));
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Protected bytes are not the same on each run, so the password line is checked by
    // unprotecting it. The expected profile was built with "-" as the password.
    if (lines[i].starts_with("password 51:b:")) {
      EXPECT_EQ(UnprotectedPassword(lines[i]), L"密码1");
    } else {
      EXPECT_EQ(lines[i], expected[i]);
    }
  }
  EXPECT_EQ(lines[0], "screen mode id:i:1");
  EXPECT_EQ(lines[5], "full address:s:10.0.0.5:3390");
}

// A user's own profile of the same name beside the program keeps its bytes: the client
// gets a numbered name of its own, and only that file is deleted.
TEST_F(ConnectTest, AUsersFileOfTheProfilesNameIsNeverReplaced) {
  const std::string users_bytes = "full address:s:the user's own server\r\n";
  ASSERT_TRUE(WriteFileAtomically(Profile(), users_bytes));
  // The base name and " (2)" are both taken, so the client must get " (3)".
  const std::filesystem::path second = program_ / PathFromUtf8("web01香港 (2).rdp");
  ASSERT_TRUE(WriteFileAtomically(second, users_bytes + "2"));
  EXPECT_EQ(Connect(ConnectionOptions{}), std::nullopt);
  const std::optional<std::wstring> line = client_.CommandLine();
  ASSERT_TRUE(line);
  EXPECT_NE(line->find(L"\\web01香港 (3).rdp\""), std::wstring::npos) << Narrow(*line);
  const std::optional<std::string> got = client_.Profile();
  ASSERT_TRUE(got);
  EXPECT_NE(got->find("full address:s:10.0.0.5:3390"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(Profile()), users_bytes);
  EXPECT_EQ(ReadWholeFile(second), users_bytes + "2");
  EXPECT_FALSE(std::filesystem::exists(program_ / PathFromUtf8("web01香港 (3).rdp")));
}

TEST_F(ConnectTest, AMissingClientIsReportedAndTheProfileDeletedAtOnce) {
  // With no client present the start fails, and the profile must still be removed.
  client_.Uninstall();
  EXPECT_EQ(Connect(ConnectionOptions{}), "远程桌面客户端启动失败!");
  EXPECT_FALSE(std::filesystem::exists(Profile()));
}

TEST_F(ConnectTest, AProfileThatCannotBeWrittenIsReportedAndNothingStarted) {
  std::filesystem::remove_all(program_);
  EXPECT_EQ(Connect(ConnectionOptions{}), "远程RDP文件写出出错!");
  // No recorded command line shows the client was never started.
  EXPECT_FALSE(std::filesystem::exists(directory_.path() / L"rec" / L"command-line.txt"));
}

}  // namespace
}  // namespace tarnwick::test
