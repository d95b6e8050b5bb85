/*
 * Wraps an owner-drawn drop-down list whose item data holds colour values. Item 0 holds kNoColour,
 * then come the standard colours, then one custom item made when first needed, and last the entry
 * that holds kChooseMarker and opens the colour dialog. colour_ holds the current value, and
 * SelectColour keeps the selection in step with it. OnCommand reports changes the user makes,
 * while ApplyFont, OnMeasureItem and OnDrawItem size and paint the items.
 */
#include "ui/colour_picker_win.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "ui/dpi_scale.h"
#include "ui/gdi_win.h"

namespace tarnwick {
namespace {

struct NamedColour {
  const wchar_t* name;
  std::int32_t colour;
};

constexpr NamedColour kStandardColours[] = {
    {L"黑色", 0x000000}, {L"白色", 0xFFFFFF}, {L"浅灰", 0xF0F0F0}, {L"灰色", 0x808080},
    {L"红色", 0x0000FF}, {L"橙色", 0x00A5FF}, {L"黄色", 0x00FFFF}, {L"绿色", 0x008000},
    {L"青色", 0xFFFF00}, {L"蓝色", 0xFF0000}, {L"紫色", 0x800080}, {L"深蓝", 0x800000},
    {L"米色", 0xDCF5F5}, {L"淡绿", 0xE0FFE0}, {L"淡蓝", 0xFFF0E0},
};

// Item data of the entry that opens the colour dialog: not a colour value.
constexpr LPARAM kChooseMarker = 0x7F000000;
// Around the swatch and the text of an item, at 96 DPI.
constexpr int kItemMargin = 2;

}  // namespace

bool ColourPicker::Create(HWND parent, int id, const RECT& bounds) {
  // For a combo box, the height passed here, 300, is the height of the dropped list, not of the
  // closed control.
  combo_ = CreateWindowExW(0, WC_COMBOBOXW, nullptr,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                               CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           bounds.left, bounds.top, bounds.right - bounds.left, 300, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  if (combo_ == nullptr) {
    return false;
  }
  AddItem(L"无颜色", kNoColour);
  for (const NamedColour& named : kStandardColours) {
    AddItem(named.name, named.colour);
  }
  // Added after every colour item, so its index is the last one until a custom item is inserted.
  choose_item_ = static_cast<int>(
      SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"其他颜色...")));
  SendMessageW(combo_, CB_SETITEMDATA, choose_item_, kChooseMarker);
  SelectColour(kNoColour);
  return true;
}

int ColourPicker::AddItem(const wchar_t* name, std::int32_t colour) {
  const auto item =
      static_cast<int>(SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name)));
  SendMessageW(combo_, CB_SETITEMDATA, item, static_cast<LPARAM>(colour));
  return item;
}

// The choose entry is skipped so that a colour equal to its marker never selects it; the first
// matching item wins.
int ColourPicker::FindItem(std::int32_t colour) const {
  const auto count = static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
  for (int item = 0; item < count; ++item) {
    if (item != choose_item_ &&
        static_cast<std::int32_t>(SendMessageW(combo_, CB_GETITEMDATA, item, 0)) == colour) {
      return item;
    }
  }
  return -1;
}

void ColourPicker::SetColour(std::int32_t colour) {
  if (combo_ != nullptr) {
    SelectColour(colour);
  }
}

void ColourPicker::SelectColour(std::int32_t colour) {
  colour_ = colour;
  int item = FindItem(colour);
  if (item < 0) {
    // The custom item is made once, inserted at the choose entry's index, which pushes that entry
    // down by one. With items 0 to 16 and choose at 16, the custom item becomes 16 and choose
    // becomes 17. Later unmatched colours overwrite its data.
    if (custom_item_ < 0) {
      custom_item_ = static_cast<int>(
          SendMessageW(combo_, CB_INSERTSTRING, choose_item_, reinterpret_cast<LPARAM>(L"自定义")));
      ++choose_item_;
    }
    SendMessageW(combo_, CB_SETITEMDATA, custom_item_, static_cast<LPARAM>(colour));
    item = custom_item_;
  }
  SendMessageW(combo_, CB_SETCURSEL, item, 0);
}

bool ColourPicker::OnCommand(WORD code) {
  if (code != CBN_SELCHANGE) {
    return false;
  }
  const auto item = static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0));
  if (item < 0) {
    return false;
  }
  // On cancel the previous colour is selected again, so the list does not stay on the choose
  // entry; on success AskCustomColour has already selected the new one.
  if (item == choose_item_) {
    const bool chosen = AskCustomColour();
    if (!chosen) {
      SelectColour(colour_);
    }
    return chosen;
  }
  const auto colour = static_cast<std::int32_t>(SendMessageW(combo_, CB_GETITEMDATA, item, 0));
  // Picking the item already shown is no change.
  if (colour == colour_) {
    return false;
  }
  colour_ = colour;
  return true;
}

bool ColourPicker::AskCustomColour() {
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = GetParent(combo_);
  // kNoColour is no COLORREF, so in that case the dialog starts on 0.
  dialog.rgbResult = colour_ == kNoColour ? 0 : static_cast<COLORREF>(colour_);
  // The member array keeps the dialog's custom colours from one opening to the next.
  dialog.lpCustColors = custom_colours_.data();
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (!ChooseColorW(&dialog)) {
    return false;
  }
  // Masked to the low 24 bits, the result lies in 0 to 0xFFFFFF and never equals the negative
  // kNoColour.
  SelectColour(static_cast<std::int32_t>(dialog.rgbResult & 0xFFFFFF));
  return true;
}

std::wstring ColourPicker::ItemText(int item) const {
  const auto length = SendMessageW(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0);
  if (length == CB_ERR) {
    return {};
  }
  // One unit more for the NUL that CB_GETLBTEXT writes, which the resize then drops.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo_, CB_GETLBTEXT, static_cast<WPARAM>(item),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The height of the control's text and a margin above and below it.
int ColourPicker::ItemHeight() const {
  const int margin = ScaleToDpi(kItemMargin, static_cast<int>(dpi_));
  const WindowDc dc(combo_);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(combo_, WM_GETFONT, 0, 0));
  // When no font is set on the control, WM_GETFONT gives null and the stock GUI font is measured
  // instead.
  const SelectedObject selected(dc.get(),
                                font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  // A text 16 pixels high with margins of 2 gives items 20 pixels high.
  return static_cast<int>(metrics.tmHeight) + 2 * margin;
}

int ColourPicker::WidestItemText(HFONT font) const {
  const WindowDc dc(combo_);
  const SelectedObject selected(dc.get(), font);
  int widest = 0;
  const auto count = static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
  for (int item = 0; item < count; ++item) {
    const std::wstring text = ItemText(item);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
  }
  return widest;
}

void ColourPicker::ApplyFont(HFONT font, UINT dpi) {
  // Stored first, because ItemHeight reads dpi_.
  dpi_ = dpi;
  SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  const int height = ItemHeight();
  // A wParam of 0 sets the height of the list items, not of the selection field.
  SendMessageW(combo_, CB_SETITEMHEIGHT, 0, height);
  // The opened list is wide enough for the swatch and the longest name.
  const int widest = WidestItemText(font);
  const int margin = ScaleToDpi(kItemMargin, static_cast<int>(dpi));
  // The swatch is as wide as an item is high, so an item height of 20, widest text 60, margin 2
  // and a 17-pixel scroll bar give 20 + 60 + 8 + 17 = 105.
  const int list_width = height + widest + 4 * margin + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
  SendMessageW(combo_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(list_width), 0);
}

void ColourPicker::OnMeasureItem(MEASUREITEMSTRUCT& measure) const {
  measure.itemHeight = static_cast<UINT>(ItemHeight());
}

// A colour item: a square swatch of the colour, then its name. "无颜色" and the item that
// opens the colour dialog: the name alone, so nothing reads as a white colour.
void ColourPicker::OnDrawItem(const DRAWITEMSTRUCT& draw) const {
  // An itemID of -1 means there is no item to draw.
  if (draw.itemID == static_cast<UINT>(-1)) {
    return;
  }
  const bool selected = (draw.itemState & ODS_SELECTED) != 0;
  FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int margin = ScaleToDpi(kItemMargin, static_cast<int>(dpi_));
  RECT swatch = draw.rcItem;
  InflateRect(&swatch, -margin, -margin);
  // Makes the swatch square: an item 20 high with a margin of 2 leaves 16 by 16.
  swatch.right = swatch.left + (swatch.bottom - swatch.top);
  const auto colour = static_cast<std::int32_t>(draw.itemData);
  RECT text = draw.rcItem;
  text.left += margin;
  // Only real colours get a swatch; for other items the name starts one margin from the left.
  if (draw.itemData != static_cast<ULONG_PTR>(kChooseMarker) && colour != kNoColour) {
    const UniqueBrush brush(CreateSolidBrush(static_cast<COLORREF>(colour)));
    FillRect(draw.hDC, &swatch, brush.get());
    FrameRect(draw.hDC, &swatch, GetSysColorBrush(COLOR_WINDOWTEXT));
    text.left = swatch.right + margin;
  }
  const std::wstring name = ItemText(static_cast<int>(draw.itemID));
  // Transparent, so the highlight or window fill shows behind the text.
  SetBkMode(draw.hDC, TRANSPARENT);
  SetTextColor(draw.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextW(draw.hDC, name.c_str(), static_cast<int>(name.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace tarnwick
