// The scheduling priority of the calling thread, for work done in the background that
// must leave the processors to the window and to other programs.
#pragma once

namespace tarnwick {

// Lowers the calling thread below the normal priority; nothing happens where the system
// refuses.
void LowerCallingThreadPriority();

}  // namespace tarnwick
