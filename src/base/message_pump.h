// What a thread that owns windows needs while it waits for the worker pool: its window
// messages keep being delivered, because work items talk to its windows through them.
// The Win32 layer supplies the two routines; the pool calls them on the waiting thread.
#pragma once

#include <functional>

namespace tarnwick {

struct MessagePump {
  // Whether the calling thread has window messages to serve. A wait whose pumping flag is
  // omitted pumps when this says so.
  std::function<bool()> serves_calling_thread;
  // Delivers the calling thread's pending sent and posted messages without waiting.
  std::function<void()> dispatch_pending;
};

}  // namespace tarnwick
