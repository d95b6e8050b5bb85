// The message pump of a window thread, for the waits of the worker pool.
#pragma once

#include "base/message_pump.h"

namespace tarnwick {

// Delivers every pending sent and posted message of the calling thread. A quit message is
// left for the thread's message loop.
void DispatchPendingMessages();

// Pumps on threads that have a message queue of the window system.
MessagePump WindowThreadPump();

}  // namespace tarnwick
