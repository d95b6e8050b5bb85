/*
 * Picks the status-bar warning from the open page and that page's renew count; any other page
 * gives empty text.
 */
#include "monitor/expiry_notice.h"

namespace tarnwick {

std::string_view ExpiryNotice(int page, const ExpiryCounts& servers, const ExpiryCounts& accounts) {
  if (page == 0 && servers.renew > 0) {
    return "有服务器将到期，请注意查看！";
  }
  if (page == 1 && accounts.renew > 0) {
    return "有账号将到期，请注意查看！";
  }
  return {};
}

}  // namespace tarnwick
