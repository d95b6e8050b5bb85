#include "monitor/check_timer_win.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "app/main_window_win.h"
#include "app/program.h"
#include "monitor/expiry_notice.h"
#include "monitor/probe_pass.h"
#include "monitor/text_to_int.h"

namespace tarnwick {
namespace {

// What a worker posts to the window thread for one probed row.
struct ProbeMessage {
  std::uint64_t fill = 0;
  ProbeCells cells;
};

std::vector<ProbeTarget> TargetsOf(const ServerRows& rows) {
  std::vector<ProbeTarget> targets;
  targets.reserve(rows.rows.size());
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    targets.push_back(
        ProbeTarget{static_cast<int>(i), rows.rows[i].address, TextToInt(rows.rows[i].port)});
  }
  return targets;
}

}  // namespace

void ProbeDuty(MainWindow& window) {
  Program& program = window.program();
  const bool probes_running = program.pool.BusyCount() != 0 || program.pool.QueuedCount() != 0;
  if (!program.probe_pacing.TickStartsPass(program.server_rows.rows.size(), probes_running)) {
    return;
  }
  const std::uint64_t fill = program.server_fill;
  HWND target_window = window.hwnd();
  std::atomic<int>& mode = program.probe_mode;
  auto context = std::make_shared<const ProbeContext>(
      ProbeContext{ProbeByMode([&mode] { return mode.load(); }), program.probe_lock,
                   [fill, target_window](const ProbeCells& cells) {
                     auto message = std::make_unique<ProbeMessage>(ProbeMessage{fill, cells});
                     if (PostMessageW(target_window, MainWindow::kProbeResultMessage, 0,
                                      reinterpret_cast<LPARAM>(message.get()))) {
                       message.release();
                     }
                   }});
  StartProbePass(program.pool, TargetsOf(program.server_rows), std::move(context));
}

void OnCheckTimer(MainWindow& window) {
  const Program& program = window.program();
  window.SetStatusText(kStatusNotice, ExpiryNotice(window.CurrentPage(), program.server_rows.counts,
                                                   program.account_rows.counts));
}

void OnProbeResult(MainWindow& window, LPARAM lparam) {
  const std::unique_ptr<ProbeMessage> message(reinterpret_cast<ProbeMessage*>(lparam));
  Program& program = window.program();
  std::vector<ServerRow>& rows = program.server_rows.rows;
  const int row = message->cells.row;
  if (message->fill != program.server_fill || row < 0 ||
      static_cast<std::size_t>(row) >= rows.size()) {
    return;
  }
  ServerRow& target = rows[static_cast<std::size_t>(row)];
  target.latency = message->cells.latency;
  target.status = message->cells.status;
  target.icon = message->cells.image == 1 ? ProbeIcon::kOnline : ProbeIcon::kOffline;
  ListView_RedrawItems(window.controls().server_list, row, row);
}

}  // namespace tarnwick
