// Numbers of the control settings that handlers read and write through the form runtime.
#pragma once

namespace forms::setting {

// Common to every kind.
constexpr int Left = 0;
constexpr int Top = 1;
constexpr int Width = 2;
constexpr int Height = 3;
constexpr int Tag = 4;
constexpr int Visible = 5;
constexpr int Disabled = 6;
constexpr int MousePointer = 7;

// Labels.
constexpr int Caption = 8;
// Timers: milliseconds, 0 stopped.
constexpr int Period = 8;
// Progress bars: stored 0..32767, shown clamped to the bar's range.
constexpr int Position = 13;
// Drop-down lists: 0-based index, -1 for none.
constexpr int Selection = 19;
// File dialog component.
constexpr int DialogType = 8;
constexpr int DialogTitle = 9;
constexpr int FileName = 10;
constexpr int Filter = 11;
constexpr int InitialFilter = 12;
constexpr int InitialDir = 13;
constexpr int DefaultExt = 14;

}  // namespace forms::setting
