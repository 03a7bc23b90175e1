// Keys and mouse as a user gives them: SendInput to the program's window once it is in front.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// Makes the window the foreground window; false when it did not come to the front.
bool BringToFront(HWND window);

// Presses the keys in order and lets them go in reverse: {VK_CONTROL, 'C'} is Ctrl+C.
void PressKeys(const std::vector<WORD>& chord);

// Types the characters one by one as a keyboard or an input method hands them over (VK_PACKET):
// Chinese text too, whatever the keyboard layout.
void TypeText(const std::wstring& text);

// The same input sent without taking this thread's messages: for a test whose window lives on
// this thread, whose own loop (with the program's filters) must take them.
void SendKeys(const std::vector<WORD>& chord);
void SendCharacter(wchar_t character);

POINT CentreOf(HWND window);  // screen coordinates
void MoveMouseTo(POINT screen);
void RightClickAt(POINT screen);
void LeftClickAt(POINT screen);
void DoubleClickAt(POINT screen);
// Left button down at `from`, moves in small steps to `to` (pumping this thread's messages so that
// a drop target of the test keeps answering) and lets go there.
void DragWithLeftButton(POINT from, POINT to);

}  // namespace testing_support
