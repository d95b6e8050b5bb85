// A drop-down colour picker: "no colour", a set of standard colours and a custom colour
// chosen through the system colour dialog. Built on an owner-drawn drop-down list; the
// parent forwards the combo box's WM_COMMAND, WM_MEASUREITEM and WM_DRAWITEM to it.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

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
  int id() const { return id_; }

  std::int32_t colour() const { return colour_; }
  // Shows the colour without telling anyone: start-up restores a stored value this way.
  void SetColour(std::int32_t colour);

  // The combo box's WM_COMMAND. True when the user changed the colour.
  bool OnCommand(WORD code);
  void OnMeasureItem(MEASUREITEMSTRUCT& measure) const;
  void OnDrawItem(const DRAWITEMSTRUCT& draw) const;

 private:
  int AddItem(const wchar_t* name, std::int32_t colour);
  int FindItem(std::int32_t colour) const;
  void SelectColour(std::int32_t colour);
  bool AskCustomColour();

  HWND combo_ = nullptr;
  int id_ = 0;
  int custom_item_ = -1;
  int choose_item_ = -1;
  std::int32_t colour_ = kNoColour;
  std::array<COLORREF, 16> custom_colours_{};
};

}  // namespace tarnwick
