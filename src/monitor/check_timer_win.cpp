/*
 * Decides on each timer tick whether to start a probe pass, and builds the context that all probes
 * of the pass share. The mode is read live through a reference, and each row's result goes to the
 * inbox tagged with the fill generation.
 */
#include "monitor/check_timer_win.h"

#include <utility>

#include "monitor/probe_pass.h"

namespace tarnwick {

void StartProbePassIfIdle(const ProbeDuty& duty, std::size_t rows,
                          const std::function<std::vector<ProbeTarget>()>& targets,
                          std::uint64_t fill_generation) {
  const bool probes_running = duty.pool.BusyCount() != 0 || duty.pool.QueuedCount() != 0;
  if (!duty.pacing.TickStartsPass(rows, probes_running)) {
    return;
  }
  // The context keeps references to mode and inbox, so both must outlive every probe of the pass.
  const std::atomic<int>& mode = duty.mode;
  auto context = std::make_shared<const ProbeContext>(ProbeContext{
      ProbeByMode([&mode] { return mode.load(); }), duty.lock,
      [fill_generation, &inbox = duty.inbox, window = duty.window,
       message = duty.message](const ProbeCells& cells) {
        // A message is posted only when Add returns true; a failed post is reported with
        // WakeUpLost.
        if (inbox.Add({fill_generation, cells}) && !PostMessageW(window, message, 0, 0)) {
          inbox.WakeUpLost();
        }
      }});
  StartProbePass(duty.pool, targets(), context);
}

}  // namespace tarnwick
