/*
 * Drains the calling thread's message queue without blocking, and pairs that with a check of
 * whether the thread is a window-system thread.
 */
#include "base/message_pump_win.h"

#include <windows.h>

namespace tarnwick {

void DispatchPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Posting the quit code again and stopping leaves every message behind it queued as well.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

MessagePump WindowThreadPump() {
  return {[] { return IsGUIThread(FALSE) != FALSE; }, DispatchPendingMessages};
}

}  // namespace tarnwick
