/*
 * Exercises the main window's layout and DPI handling in a running program over a scratch
 * directory. A helper fakes a move to a screen of another DPI by sending WM_DPICHANGED with a
 * frame grown in proportion. The tests then check four things: the top row stays inside and apart
 * at the minimum size; icons, columns and picker items scale; column widths are saved in 96-DPI
 * units; and the owner-drawn pickers show whole names and draw swatches only for colours. Swatches
 * are checked by drawing an item into an offscreen bitmap and counting frame-coloured pixels.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/resource.h"
#include "fixtures/scratch_directory.h"
#include "ui/ui_support.h"
#include "ui/wide_text_win.h"

namespace tarnwick::test {
namespace {

// The top-row controls from left to right; each pair of them is checked for overlap.
constexpr int kTopRow[] = {IDC_GROUP_SELECTOR, IDC_NEW_GROUP,   IDC_FEE_STATISTICS,
                           IDC_PLAIN_DISPLAY,  IDC_BACK_COLOUR, IDC_TEXT_COLOUR,
                           IDC_SETTINGS};

// The rectangle of a child in the client coordinates of its parent.
RECT ChildRect(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Sends the DPI change a move to a screen of that DPI gives, with the window's client
// area grown in proportion.
void ChangeDpi(HWND window, UINT from, UINT to) {
  RECT frame{};
  GetWindowRect(window, &frame);
  // Only width and height scale, and the top-left corner stays put. For example, from 96 to 144
  // DPI a frame 800 wide becomes MulDiv(800, 144, 96) = 1200.
  RECT suggested{
      frame.left, frame.top,
      frame.left + MulDiv(frame.right - frame.left, static_cast<int>(to), static_cast<int>(from)),
      frame.top + MulDiv(frame.bottom - frame.top, static_cast<int>(to), static_cast<int>(from))};
  // Both halves of wParam carry the new DPI, as for a screen whose horizontal and vertical DPI are
  // equal.
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  PumpMessages();
}

class LayoutAndDpiTest : public ::testing::Test {
 protected:
  void Start() { running_ = std::make_unique<RunningProgram>(directory_.path()); }
  HWND Control(int id) { return GetDlgItem(running_->hwnd(), id); }
  SettingsFile Settings() const { return SettingsFile(directory_.path() / "config.ini"); }

  ScratchDirectory directory_;
  std::unique_ptr<RunningProgram> running_;
};

TEST_F(LayoutAndDpiTest, AtTheMinimumSizeEveryTopRowControlIsInsideAndClearOfTheOthers) {
  Start();
  // The window starts at 96 DPI. The second pass moves it to 144 after the first pass has left it
  // at its minimum size.
  for (const UINT dpi : {96u, 144u}) {
    if (dpi != 96) {
      ChangeDpi(running_->hwnd(), 96, dpi);
    }
    SCOPED_TRACE(dpi);
    // Asking for less than the minimum gives the minimum.
    SetWindowPos(running_->hwnd(), nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    RECT client{};
    GetClientRect(running_->hwnd(), &client);
    ASSERT_GT(client.right, 0);
    const RECT list = ChildRect(Control(IDC_SERVER_LIST));
    RECT tab_header{};
    // The header of tab item 1 must stay clear of every top-row control.
    TabCtrl_GetItemRect(Control(IDC_TABS), 1, &tab_header);
    for (std::size_t i = 0; i < std::size(kTopRow); ++i) {
      const RECT control = ChildRect(Control(kTopRow[i]));
      SCOPED_TRACE(kTopRow[i]);
      EXPECT_GE(control.left, 0);
      EXPECT_LE(control.right, client.right);
      EXPECT_GE(control.top, 0);
      EXPECT_LE(control.bottom, list.top);
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &control, &tab_header));
      // j starts past i, so each pair is compared only once.
      for (std::size_t j = i + 1; j < std::size(kTopRow); ++j) {
        const RECT other = ChildRect(Control(kTopRow[j]));
        EXPECT_FALSE(IntersectRect(&overlap, &control, &other)) << kTopRow[j];
      }
    }
    EXPECT_GT(list.bottom, list.top);
  }
}

TEST_F(LayoutAndDpiTest, ADpiChangeScalesRowIconsColumnsAndThePickerItems) {
  WriteGroup(directory_.path(), "A", {{"10.0.0.1", "3389"}});
  Start();
  HWND list = Control(IDC_SERVER_LIST);
  HWND picker = Control(IDC_BACK_COLOUR);
  const auto item_height_before = SendMessageW(picker, CB_GETITEMHEIGHT, 0, 0);
  ChangeDpi(running_->hwnd(), 96, 144);
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_SMALL), &width, &height);
  EXPECT_EQ(width, GetSystemMetricsForDpi(SM_CXSMICON, 144));
  // At 144 DPI widths grow by half. The expected 210, 90 and 300 match 96-DPI widths of 140, 60
  // and 200, and 140 is the default stored for the address column.
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), 210);
  EXPECT_EQ(ListView_GetColumnWidth(list, 1), 90);
  EXPECT_EQ(ListView_GetColumnWidth(Control(IDC_ACCOUNT_LIST), 5), 300);
  EXPECT_GT(SendMessageW(picker, CB_GETITEMHEIGHT, 0, 0), item_height_before);
}

TEST_F(LayoutAndDpiTest, WidthsAreKeptIn96DpiUnitsWhateverTheScreen) {
  Settings().WriteSetting("远程桌面列表", "备注", "321");
  Start();
  HWND list = Control(IDC_SERVER_LIST);
  ChangeDpi(running_->hwnd(), 96, 144);
  // The 321 stored in 96-DPI units shows as 321 × 144 / 96 = 481.5, expected here as 482.
  EXPECT_EQ(ListView_GetColumnWidth(list, 5), 482);
  // 450 pixels at 144 DPI are expected to be saved as 450 × 96 / 144 = 300. The 482 on show goes
  // back to 321, not a drifted value.
  ListView_SetColumnWidth(list, 7, 450);
  running_.reset();
  const SettingsFile settings = Settings();
  EXPECT_EQ(settings.ReadSetting("远程桌面列表", "备注"), "321");
  EXPECT_EQ(settings.ReadSetting("远程桌面列表", "归属"), "300");
  EXPECT_EQ(settings.ReadSetting("远程桌面列表", "服务器地址"), "140");
  // Back at 96 DPI, the saved units show unchanged as pixels.
  Start();
  EXPECT_EQ(ListView_GetColumnWidth(Control(IDC_SERVER_LIST), 7), 300);
  EXPECT_EQ(ListView_GetColumnWidth(Control(IDC_SERVER_LIST), 5), 321);
}

// The dark pixels of the top line of an item's swatch, drawn as the picker draws it.
int SwatchFramePixels(HWND parent, HWND picker, int item) {
  // The bitmap is 200 wide and one item high. Only row 2 of its first height columns is sampled,
  // the square where a swatch's top edge is expected.
  const int height = static_cast<int>(SendMessageW(picker, CB_GETITEMHEIGHT, 0, 0));
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_COMBOBOX;
  draw.CtlID = static_cast<UINT>(GetDlgCtrlID(picker));
  draw.itemID = static_cast<UINT>(item);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.hwndItem = picker;
  draw.hDC = dc;
  draw.rcItem = RECT{0, 0, 200, height};
  draw.itemData = static_cast<ULONG_PTR>(SendMessageW(picker, CB_GETITEMDATA, item, 0));
  // The draw request goes to the parent window, which is where an owner-drawn combo box sends its
  // WM_DRAWITEM.
  SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
  int dark = 0;
  const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
  for (int x = 0; x < height; ++x) {
    dark += GetPixel(dc, x, 2) == frame ? 1 : 0;
  }
  // The old bitmap is put back before the new one is deleted, since a bitmap still selected into a
  // DC cannot be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return dark;
}

int FindItem(HWND picker, const wchar_t* text) {
  // A start index of -1 searches the whole list; a text that is not found gives CB_ERR.
  return static_cast<int>(SendMessageW(picker, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text)));
}

TEST_F(LayoutAndDpiTest, PickersShowWholeTextsAndASwatchOnlyForColours) {
  Start();
  for (int id : {IDC_BACK_COLOUR, IDC_TEXT_COLOUR}) {
    HWND picker = Control(id);
    // The opened list is wide enough for the longest name and a swatch.
    HDC dc = GetDC(picker);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(picker, WM_GETFONT, 0, 0)));
    SIZE longest{};
    // The longest item text, seven wide characters, is measured in the picker's own font.
    GetTextExtentPoint32W(dc, L"其他颜色...", 7, &longest);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(picker, dc);
    const auto item_height = SendMessageW(picker, CB_GETITEMHEIGHT, 0, 0);
    EXPECT_GE(item_height, metrics.tmHeight);
    // The dropped list must fit that text plus a square swatch as wide as an item is high.
    EXPECT_GE(SendMessageW(picker, CB_GETDROPPEDWIDTH, 0, 0), longest.cx + item_height);

    // A framed swatch for white must leave more than 6 dark pixels on its top line; items without
    // a colour must leave fewer than 3.
    EXPECT_GT(SwatchFramePixels(running_->hwnd(), picker, FindItem(picker, L"白色")), 6);
    EXPECT_LT(SwatchFramePixels(running_->hwnd(), picker, FindItem(picker, L"无颜色")), 3);
    EXPECT_LT(SwatchFramePixels(running_->hwnd(), picker, FindItem(picker, L"其他颜色...")), 3);
  }
}

}  // namespace
}  // namespace tarnwick::test
