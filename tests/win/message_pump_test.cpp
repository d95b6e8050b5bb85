/*
 * Checks that a WorkerPool given WindowThreadPump keeps delivering messages sent to the waiting
 * thread's windows while that thread waits on pool items. It also checks that
 * DispatchPendingMessages leaves a posted quit message in the queue. CountingProc counts each
 * kProbeWrite in the global g_received, which the first test resets and reads. ListStandIn puts a
 * message-only window on the test thread, so a SendMessageW from a pool thread can only complete
 * while the test thread dispatches.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>

#include "base/event_object.h"
#include "base/message_pump_win.h"
#include "monitor/worker_pool.h"

namespace tarnwick {
namespace {

// A private message in the WM_APP range, so no system message is counted.
constexpr UINT kProbeWrite = WM_APP + 1;

std::atomic<int> g_received{0};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kProbeWrite) {
    // Runs on the window's own thread, because a message sent from another thread is delivered
    // only when that thread retrieves or dispatches messages.
    ++g_received;
    // Returning here lets the pool thread's SendMessageW come back, which lets its item finish.
    return 1;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// A message-only window on the test thread, which makes it a window thread.
class ListStandIn {
 public:
  ListStandIn() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = CountingProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"TarnwickPumpTest";
    // A second registration in the same process fails because the class already exists; the result
    // is ignored and window creation still succeeds.
    RegisterClassW(&window_class);
    // HWND_MESSAGE as parent makes an invisible message-only window that still receives sent
    // messages; the result is nullptr on failure, which the test asserts.
    window_ = CreateWindowExW(0, L"TarnwickPumpTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              window_class.hInstance, nullptr);
  }
  ~ListStandIn() { DestroyWindow(window_); }
  HWND get() const { return window_; }

 private:
  HWND window_;
};

// Items that send to the window thread only finish while it dispatches its messages;
// without the pump these waits would never return.
TEST(MessagePumpTest, PoolWaitsOnTheWindowThreadDeliverSentMessages) {
  const ListStandIn list;
  ASSERT_NE(list.get(), nullptr);
  // Reset because the counter is global.
  g_received = 0;
  WorkerPool pool;
  // Set before Start, so the pool's waits on this thread pump messages.
  pool.SetMessagePump(WindowThreadPump());
  ASSERT_TRUE(pool.Start({.threads = 2}));

  const HWND window = list.get();
  ASSERT_TRUE(pool.Submit([window] { SendMessageW(window, kProbeWrite, 0, 0); }));
  // The item stays blocked in SendMessageW until this wait, on the window's thread, dispatches the
  // message; the count is then 1.
  EXPECT_TRUE(pool.WaitItemDone());
  EXPECT_EQ(g_received, 1);

  EventObject sending(true);
  ASSERT_TRUE(pool.Submit([window, &sending] {
    // Signals that the item has begun, so Stop below must wait while the send is pending.
    sending.Set();
    SendMessageW(window, kProbeWrite, 0, 0);
  }));
  sending.Wait();
  // Stop succeeding with the count at 2 shows that Stop's wait also dispatches sent messages.
  EXPECT_TRUE(pool.Stop());
  EXPECT_EQ(g_received, 2);
}

TEST(MessagePumpTest, QuitMessageIsLeftForTheMessageLoop) {
  // Sets the thread's quit flag with exit code 3; it must still be retrievable after the dispatch
  // so that an outer loop can end.
  PostQuitMessage(3);
  DispatchPendingMessages();
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
}  // namespace tarnwick
