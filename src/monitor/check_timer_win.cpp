#include "monitor/check_timer_win.h"

#include <utility>

#include "monitor/probe_pass.h"

namespace tarnwick {

void StartProbePassIfIdle(const ProbeDuty& duty, std::vector<ProbeTarget> targets,
                          std::uint64_t fill_generation) {
  const bool probes_running = duty.pool.BusyCount() != 0 || duty.pool.QueuedCount() != 0;
  if (!duty.pacing.TickStartsPass(targets.size(), probes_running)) {
    return;
  }
  const std::atomic<int>& mode = duty.mode;
  auto context = std::make_shared<const ProbeContext>(ProbeContext{
      ProbeByMode([&mode] { return mode.load(); }), duty.lock,
      [fill_generation, window = duty.window, message = duty.message](const ProbeCells& cells) {
        auto result =
            std::make_unique<PostedProbeResult>(PostedProbeResult{fill_generation, cells});
        if (PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(result.get()))) {
          result.release();
        }
      }});
  StartProbePass(duty.pool, std::move(targets), std::move(context));
}

std::unique_ptr<PostedProbeResult> ReceiveProbeResult(LPARAM lparam) {
  return std::unique_ptr<PostedProbeResult>(reinterpret_cast<PostedProbeResult*>(lparam));
}

}  // namespace tarnwick
