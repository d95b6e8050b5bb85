// A drop-down colour picker: "no colour", a set of standard colours and a custom colour
// chosen through the system colour dialog. Built on an owner-drawn drop-down list; the
// parent forwards the combo box's WM_COMMAND, WM_MEASUREITEM and WM_DRAWITEM to it. An
// item that is a colour shows a swatch of it before its name; "无颜色" and "其他颜色..."
// show their names only.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace tarnwick {

class ColourPicker {
 public:
  // The picker's value for "no colour".
  static constexpr std::int32_t kNoColour = -16777216;

  ColourPicker() = default;
  ColourPicker(const ColourPicker&) = delete;
  ColourPicker& operator=(const ColourPicker&) = delete;

  bool Create(HWND parent, int id, const RECT& bounds);
  HWND hwnd() const { return combo_; }

  std::int32_t colour() const { return colour_; }
  // Shows the colour without telling anyone: start-up restores a stored value this way.
  void SetColour(std::int32_t colour);

  // The font of the control at the window's DPI: the items get the height of its text and
  // the opened list the width of the longest item.
  void ApplyFont(HFONT font, UINT dpi);

  // The combo box's WM_COMMAND. True when the user changed the colour.
  bool OnCommand(WORD code);
  void OnMeasureItem(MEASUREITEMSTRUCT& measure) const;
  void OnDrawItem(const DRAWITEMSTRUCT& draw) const;

 private:
  int AddItem(const wchar_t* name, std::int32_t colour);
  int FindItem(std::int32_t colour) const;
  void SelectColour(std::int32_t colour);
  bool AskCustomColour();
  std::wstring ItemText(int item) const;
  int ItemHeight() const;
  int WidestItemText(HFONT font) const;

  HWND combo_ = nullptr;
  int custom_item_ = -1;
  int choose_item_ = -1;
  std::int32_t colour_ = kNoColour;
  UINT dpi_ = 96;
  std::array<COLORREF, 16> custom_colours_{};
};

}  // namespace tarnwick
