// The hint drawn in the empty area of a server list without servers.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/resource.h"
#include "ui/register_fixture.h"

namespace tarnwick::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class EmptyListHintTest : public RegisterTest {
 protected:
  // The list's answer to a custom-draw notification of the whole control, sent to its
  // parent as the list itself sends it, drawing on a white bitmap of the list's size;
  // the pixels left not white are counted.
  struct Painted {
    LRESULT result;
    int drawn;
  };
  Painted PaintStage(HWND list, DWORD stage) {
    RECT client{};
    GetClientRect(list, &client);
    HDC screen = GetDC(list);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(memory, &client, white);
    DeleteObject(white);
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = list;
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = memory;
    draw.nmcd.rc = client;
    const LRESULT result = SendMessageW(GetParent(list), WM_NOTIFY, draw.nmcd.hdr.idFrom,
                                        reinterpret_cast<LPARAM>(&draw));
    int drawn = 0;
    for (int y = 0; y < client.bottom; y += 1) {
      for (int x = 0; x < client.right; x += 1) {
        drawn += GetPixel(memory, x, y) != kWhite ? 1 : 0;
      }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(list, screen);
    return Painted{result, drawn};
  }
};

TEST_F(EmptyListHintTest, AnEmptyServerListShowsTheHintAndAListWithServersDoesNot) {
  Start({});
  ASSERT_EQ(ListRows(ServerList()), 0);
  EXPECT_NE(PaintStage(ServerList(), CDDS_PREPAINT).result & CDRF_NOTIFYPOSTPAINT, 0);
  EXPECT_GT(PaintStage(ServerList(), CDDS_POSTPAINT).drawn, 20);
  // The account list has no hint.
  EXPECT_EQ(PaintStage(AccountList(), CDDS_POSTPAINT).drawn, 0);

  CommandWithDialog(IDM_ADD_SERVER, L"添加", {[](HWND dialog) {
                      TypeText(dialog, IDC_SERVER_ADDRESS, L"10.8.8.8");
                      TypeText(dialog, IDC_SERVER_PASSWORD, L"pw");
                      Click(dialog, IDOK);
                    }});
  ASSERT_EQ(ListRows(ServerList()), 1);
  EXPECT_EQ(PaintStage(ServerList(), CDDS_PREPAINT).result & CDRF_NOTIFYPOSTPAINT, 0);
  EXPECT_EQ(PaintStage(ServerList(), CDDS_POSTPAINT).drawn, 0);

  Command(IDM_DELETE_SERVER);
  ASSERT_EQ(ListRows(ServerList()), 0);
  EXPECT_GT(PaintStage(ServerList(), CDDS_POSTPAINT).drawn, 20);
}

}  // namespace
}  // namespace tarnwick::test
