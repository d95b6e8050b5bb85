// The dialogs at the screen's DPI: every control lies inside its dialog, clear of the
// other controls, and the dialog fits the screen. The test command runs these tests a
// second time in a Wine prefix set to 144 DPI (150 %), and sets TARNWICK_EXPECTED_DPI
// there so that the run proves it had that DPI.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/resource.h"
#include "ui/clipboard_win.h"
#include "ui/register_fixture.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

struct Control {
  int id = 0;
  RECT rect{};  // in the dialog's client coordinates
};

bool IsGroupBox(HWND control) {
  wchar_t class_name[16] = {};
  GetClassNameW(control, class_name, 16);
  return lstrcmpiW(class_name, L"Button") == 0 &&
         (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The visible controls of the dialog apart from its group boxes, which frame others.
std::vector<Control> VisibleControls(HWND dialog) {
  std::vector<Control> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || IsGroupBox(child)) {
      continue;
    }
    Control control{GetDlgCtrlID(child), {}};
    GetWindowRect(child, &control.rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
    controls.push_back(control);
  }
  return controls;
}

void ExpectLaidOut(HWND dialog) {
  const UINT dpi = GetDpiForWindow(dialog);
  wchar_t title[64] = {};
  GetWindowTextW(dialog, title, 64);
  SCOPED_TRACE("dialog " + Narrow(title) + ", dpi " + std::to_string(dpi));
  if (const char* expected = std::getenv("TARNWICK_EXPECTED_DPI")) {
    EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(expected)));
  }
  RECT client{};
  GetClientRect(dialog, &client);
  RECT frame{};
  GetWindowRect(dialog, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  EXPECT_LE(frame.right - frame.left, monitor.rcWork.right - monitor.rcWork.left);
  EXPECT_LE(frame.bottom - frame.top, monitor.rcWork.bottom - monitor.rcWork.top);

  const std::vector<Control> controls = VisibleControls(dialog);
  ASSERT_GT(controls.size(), 3u);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const RECT& rect = controls[i].rect;
    SCOPED_TRACE("control " + std::to_string(controls[i].id));
    EXPECT_GT(rect.right, rect.left);
    EXPECT_GT(rect.bottom, rect.top);
    EXPECT_GE(rect.left, 0);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.right, client.right);
    EXPECT_LE(rect.bottom, client.bottom);
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &rect, &controls[j].rect))
          << "overlaps control " << controls[j].id;
    }
  }
}

class DialogLayoutTest : public RegisterTest {};

TEST_F(DialogLayoutTest, TheEditorsTheSettingsAndTheRestoreWindowFitTheirControlsAndTheScreen) {
  Start({{"10.0.0.1", "3389", "u", "", "r", "未知", "2030-01-01", "1"}},
        {{"a", "", "1", "", "", ""}});
  CommandWithDialog(IDM_ADD_SERVER, L"添加", {ExpectLaidOut});
  Select(ServerList(), 0);
  CommandWithDialog(IDM_MODIFY_SERVER, L"修改", {ExpectLaidOut});
  CommandWithDialog(IDM_ADD_ACCOUNT, L"添加", {ExpectLaidOut});
  DialogScript settings(L"功能设置", {ExpectLaidOut});
  Click(running_->hwnd(), IDC_SETTINGS);
  EXPECT_TRUE(settings.finished());
  // With a version to list, so that the changes below it are shown too.
  Command(IDM_DELETE_SERVER);
  CommandWithDialog(IDM_RESTORE_SERVERS, L"恢复", {ExpectLaidOut});
}

// Each window is laid out, then given what it asks for, so that the next one opens.
TEST_F(DialogLayoutTest, TheMasterPasswordWindowsFitTheirControlsAndTheScreen) {
  Start({});
  const auto through = [](HWND settings, int button, const wchar_t* title,
                          std::vector<DialogScript::Step> steps) {
    DialogScript script(title, std::move(steps));
    Click(settings, button);
    EXPECT_TRUE(script.finished()) << Narrow(title);
  };
  DialogScript settings(L"功能设置", {[&through](HWND dialog) {
                          through(dialog, IDC_MASTER_PASSWORD_SET, L"设置主密码",
                                  {ExpectLaidOut, [](HWND set) {
                                     TypeText(set, IDC_MASTER_PASSWORD_NEW, L"pw");
                                     TypeText(set, IDC_MASTER_PASSWORD_REPEAT, L"pw");
                                     Click(set, IDOK);
                                   }});
                          through(dialog, IDC_MASTER_PASSWORD_CHANGE, L"更改主密码",
                                  {ExpectLaidOut});
                          through(dialog, IDC_MASTER_PASSWORD_OFF, L"关闭主密码", {ExpectLaidOut});
                          PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                        }});
  Click(running_->hwnd(), IDC_SETTINGS);
  EXPECT_TRUE(settings.finished());
  running_.reset();
  DialogScript prompt(L"主密码", {ExpectLaidOut, [](HWND dialog) {
                                    TypeText(dialog, IDC_MASTER_PASSWORD_TEXT, L"pw");
                                    Click(dialog, IDOK);
                                  }});
  running_ = std::make_unique<RunningProgram>(directory_.path());
  EXPECT_TRUE(prompt.finished());
  EXPECT_NE(running_->hwnd(), nullptr);
}

// With every row under the preview shown (other lines, a name nothing knows, servers
// without a date), at the size it opens with and grown.
TEST_F(DialogLayoutTest, TheImportWindowFitsItsControlsAndTheScreenAtAnySize) {
  Start({});
  CommandWithDialog(
      IDM_IMPORT_SERVERS, L"导入", {[](HWND dialog) {
        ASSERT_TRUE(
            CopyTextToClipboard(dialog, "您好：\r\nIP：10.0.0.1\r\n密码：pw\r\n机房：LA\r\n"));
        SendDlgItemMessageW(dialog, IDC_IMPORT_TEXT, WM_PASTE, 0, 0);
        for (const int id :
             {IDC_IMPORT_OTHER_LINES, IDC_IMPORT_UNKNOWN_FIELD, IDC_IMPORT_UNDATED}) {
          EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
        }
        ExpectLaidOut(dialog);
        // Grown as far as the screen has room, up to 240 by 160 pixels.
        RECT frame{};
        GetWindowRect(dialog, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        const int width = std::min<int>(frame.right - frame.left + 240, work.right - work.left);
        const int height = std::min<int>(frame.bottom - frame.top + 160, work.bottom - work.top);
        SetWindowPos(dialog, nullptr, work.left, work.top, width, height, SWP_NOZORDER);
        ExpectLaidOut(dialog);
      }});
}

}  // namespace
}  // namespace tarnwick::test
