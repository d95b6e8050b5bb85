/*
 * Writes fixed sample server groups and accounts through an AccountDocument. For each group, the
 * document's single server list is cleared and refilled, then saved under the group's name. This
 * means a group must be saved before the next one overwrites the list. Each record gets its
 * password encrypted with the context's data key and an expiry date counted from context.today.
 * Each server also gets a location looked up in the IP database. Servers marked with kOpenPort get
 * the context's live port. Accounts go into the account list and are saved once.
 */
#include "demo_registers.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "monitor/format_date_time.h"
#include "store/field_cipher.h"
#include "store/record_operations.h"

namespace tarnwick::demo {
namespace {

// Port 0 in a server stands for the demo's open port.
constexpr std::uint16_t kOpenPort = 0;
// Nothing listens here, so a connect is refused at once.
constexpr std::uint16_t kClosedPort = 1;

// The port may be kOpenPort, which WriteGroup replaces with the context's open port.
struct DemoServer {
  std::string_view address;
  std::uint16_t port;
  std::string_view user;
  std::string_view password;
  std::string_view remark;
  // Days from today to the expiry date; no value leaves the date empty.
  std::optional<int> expires_in;
  std::string_view fee;
};

// The name becomes the saved group's name; the servers are written in the order shown.
struct DemoGroup {
  std::string_view name;
  std::vector<DemoServer> servers;
};

// Notes may hold CR LF line breaks, which are written as they are.
struct DemoAccount {
  std::string_view account;
  std::string_view password;
  std::string_view fee;
  std::string_view remark;
  std::optional<int> expires_in;
  std::string_view notes;
};

// Loopback addresses only: the probes of the running demo reach nothing else. The first
// group in the selector's order ("测试") shows every state at once.
const std::vector<DemoGroup>& DemoGroups() {
  // Expiry days cover every case the display can show: future, within the week, today (0), past
  // (negative) and unset (nullopt).
  static const std::vector<DemoGroup> groups = {
      {"测试",
       {
           {"127.0.0.1", kOpenPort, "Administrator", "Test#2024", "测试机 在线", 45, "150"},
           {"127.0.0.1", kClosedPort, "Administrator", "Test#2025", "测试机 端口关闭", 3, "80元"},
           {"127.0.1.8", 3389, "tester", "Qa!Lab8", "香港测试 今天到期", 0, "60"},
           {"127.0.2.9", 3389, "tester", "Qa!Lab9", "美国测试 已过期", -12, "0"},
           {"127.0.0.3", 3390, "", "", "未设到期日", std::nullopt, ""},
           {"127.0.3.4", 3389, "guest", "Guest%4", "临期 6 天", 6, "45元"},
       }},
      {"美国节点",
       {
           {"127.0.0.1", kOpenPort, "Administrator", "Us#West1", "洛杉矶 1 号", 90, "200"},
           {"127.0.2.30", 3389, "Administrator", "Us#West2", "圣何塞 2 号", 2, "99元"},
           {"127.0.2.31", 3390, "admin", "Us#East3", "纽约 3 号 已停用", -40, "120"},
       }},
      {"香港节点",
       {
           {"127.0.0.1", kOpenPort, "Administrator", "Hk#Node1", "香港 1 号", 200, "300"},
           {"127.0.1.20", 3389, "Administrator", "Hk#Node2", "香港 2 号", 30, "150"},
           {"127.0.1.21", kClosedPort, "admin", "Hk#Node3", "香港 3 号 今天到期", 0, "150"},
           {"127.0.1.22", 3389, "admin", "Hk#Node4", "香港 4 号 备用", 1, "80元"},
       }},
  };
  return groups;
}

// Like the servers, the accounts cover every expiry case, from 200 days ahead to 10 days past and
// unset.
const std::vector<DemoAccount>& DemoAccounts() {
  static const std::vector<DemoAccount> accounts = {
      {"admin@mail.example", "Mail#2024", "120", "企业邮箱", 200,
       "收信服务器 imap.mail.example\r\n已开启两步验证"},
      {"vps-panel", "Vps!Panel9", "80元", "VPS 控制面板", 3, "续费入口在面板首页"},
      {"tarnwick-demo.example", "Dns$Pass1", "65", "域名注册", 0, "自动续费已关闭"},
      {"cdn-ops", "Cdn@Key77", "300", "CDN 加速", -10, "流量包已用完"},
      {"6200 0000 1234", "ABCD-EFGH-2468", "30", "网盘会员卡", 45, ""},
      {"sms-api", "Sms^Token6", "50元", "短信平台", 6, "余额提醒：100 条以下"},
      {"ssl-demo", "Ssl#Cert5", "", "SSL 证书", std::nullopt, "免费证书，不需要续费"},
  };
  return accounts;
}

// No value gives an empty date. Otherwise the days are added to today: 45 gives the date 45 days
// ahead, and -12 gives one 12 days past.
std::string ExpiryText(const DemoContext& context, std::optional<int> expires_in) {
  if (!expires_in) {
    return {};
  }
  return FormatDateTimeText(context.today + *expires_in, 1, 1, 2);
}

// Clears the shared server list first, so records from the previous group do not carry into this
// one.
bool WriteGroup(AccountDocument& document, IpLocationState& locations, const DemoGroup& group,
                const DemoContext& context) {
  JsonDocument& servers = document.servers();
  servers.Clear();
  for (const DemoServer& server : group.servers) {
    // Only the open-port marker is swapped. Real ports such as 3389 and the closed port 1 pass
    // through.
    const std::uint16_t port = server.port == kOpenPort ? context.open_port : server.port;
    const std::string port_text = std::to_string(port);
    const std::string password = EncryptField(server.password, context.data_key);
    const std::string location =
        locations.LookupLocation(document.program_directory(), server.address);
    const std::string expiry = ExpiryText(context, server.expires_in);
    // One field per server key, sized by kServerRecordKeys.
    const std::array<RecordField, kServerRecordKeys.size()> fields = {{
        {server_member::kAddress, server.address},
        {server_member::kPort, port_text},
        {server_member::kUser, server.user},
        {server_member::kPassword, password},
        {server_member::kRemark, server.remark},
        {server_member::kLocation, location},
        {server_member::kExpiry, expiry},
        {server_member::kFee, server.fee},
    }};
    // On failure the group is left unsaved, and WriteDemoServerGroups stops.
    if (!AppendRecord(servers, fields)) {
      return false;
    }
  }
  // True only when the save reports the group as saved.
  return document.SaveServerGroupAs(group.name).saved;
}

}  // namespace

// Stops at the first failing group. Groups saved before it stay on disk.
bool WriteDemoServerGroups(AccountDocument& document, IpLocationState& locations,
                           const DemoContext& context) {
  for (const DemoGroup& group : DemoGroups()) {
    if (!WriteGroup(document, locations, group, context)) {
      return false;
    }
  }
  return true;
}

// Replaces any accounts already held by the document, and saves once after all are appended.
bool WriteDemoAccounts(AccountDocument& document, const DemoContext& context) {
  JsonDocument& accounts = document.accounts();
  accounts.Clear();
  for (const DemoAccount& account : DemoAccounts()) {
    const std::string password = EncryptField(account.password, context.data_key);
    const std::string expiry = ExpiryText(context, account.expires_in);
    const std::array<RecordField, kAccountRecordKeys.size()> fields = {{
        {account_member::kAccount, account.account},
        {account_member::kPassword, password},
        {account_member::kFee, account.fee},
        {account_member::kRemark, account.remark},
        {account_member::kExpiry, expiry},
        {account_member::kNotes, account.notes},
    }};
    // A failed append returns before the save, so nothing is written for the accounts.
    if (!AppendRecord(accounts, fields)) {
      return false;
    }
  }
  return document.SaveAccountDocument();
}

}  // namespace tarnwick::demo
