/*
 * Generates large numbers of synthetic server and account records, deriving every field from the
 * record's index. Passwords are encrypted with the context's data key. The functions only append
 * to the JsonDocument they are given. Clearing the document first and saving it afterwards are
 * left to the caller.
 */
#include "scale_registers.h"

#include <array>
#include <string>

#include "monitor/format_date_time.h"
#include "store/field_cipher.h"
#include "store/record_operations.h"

namespace tarnwick::demo {
namespace {

// Nothing listens here, so a connect is refused at once.
constexpr std::string_view kClosedPort = "1";

// Days from today of record i: a cycle of 120 days from 20 days ago, so about one record
// in six has expired and one in twenty is due within the week.
std::string ExpiryText(const ScaleContext& context, int i) {
  // The day offset is i % 120 - 20, which runs from -20 to 99. For example, i = 5 gives today - 15
  // and i = 130 gives today - 10. Twenty of every 120 offsets are negative.
  return FormatDateTimeText(context.today + (i % 120) - 20, 1, 1, 2);
}

// 127.1.0.1 onwards, 250 addresses per third byte.
std::string LoopbackAddress(int i) {
  return "127.1." + std::to_string(i / 250 % 256) + "." + std::to_string(i % 250 + 1);
}

}  // namespace

// Appends after any records already present; the server list is not cleared here.
bool AppendManyServers(JsonDocument& servers, int count, const ScaleContext& context) {
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string address = LoopbackAddress(i);
    const std::string password = EncryptField("Srv#" + number, context.data_key);
    const std::string remark = "机房 " + number + " 号服务器";
    const std::string expiry = ExpiryText(context, i);
    // The fee steps by 10 from 50 to 140 and repeats every ten records: i = 7 gives 120.
    const std::string fee = std::to_string(50 + i % 10 * 10);
    const std::array<RecordField, kServerRecordKeys.size()> fields = {{
        {server_member::kAddress, address},
        {server_member::kPort, kClosedPort},
        {server_member::kUser, "Administrator"},
        {server_member::kPassword, password},
        {server_member::kRemark, remark},
        {server_member::kLocation, "本机地址"},
        {server_member::kExpiry, expiry},
        {server_member::kFee, fee},
    }};
    // Stops at the first failure, leaving the records appended before it in the document.
    if (!AppendRecord(servers, fields)) {
      return false;
    }
  }
  return true;
}

bool AppendManyAccounts(JsonDocument& accounts, int count, const ScaleContext& context) {
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string account = "user" + number + "@mail.example";
    const std::string password = EncryptField("Acc#" + number, context.data_key);
    // The fee runs 10, 15, ... 105 and repeats every twenty records: i = 3 gives 25 followed by 元.
    const std::string fee = std::to_string(10 + i % 20 * 5) + "元";
    const std::string remark = "账号 " + number;
    const std::string expiry = ExpiryText(context, i);
    const std::string notes =
        "第 " + number + " 条记录\r\n备用邮箱 backup" + number + "@mail.example";
    const std::array<RecordField, kAccountRecordKeys.size()> fields = {{
        {account_member::kAccount, account},
        {account_member::kPassword, password},
        {account_member::kFee, fee},
        {account_member::kRemark, remark},
        {account_member::kExpiry, expiry},
        {account_member::kNotes, notes},
    }};
    // As with servers, an earlier success stays appended when a later record fails.
    if (!AppendRecord(accounts, fields)) {
      return false;
    }
  }
  return true;
}

}  // namespace tarnwick::demo
