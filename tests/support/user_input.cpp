/*
 * Turns key chords, characters and mouse actions into SendInput events, as a user's keyboard and
 * mouse would deliver them. Each public call builds its INPUT records through KeyInput,
 * MouseInput, ChordInputs or CharacterInputs and hands them to one of two senders. Send then pumps
 * this thread's messages for 30 ms so that a window on this thread handles the input. SendOnly
 * leaves that to the caller's own loop. Mouse actions first move the pointer in absolute
 * coordinates and then press.
 */
#include "tests/support/user_input.h"

#include <utility>
#include <vector>

#include "tests/support/window_test_support.h"

namespace testing_support {
namespace {

constexpr int kDragSteps = 20;
constexpr DWORD kStepPauseMs = 15;

INPUT KeyInput(WORD key, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // The scan code goes along with the virtual key, so programs that read either one see the same
    // key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    // The menu key and the function keys sit among the extended keys on a real keyboard.
    if (key == VK_APPS || key == VK_DELETE || key == VK_INSERT || (key >= VK_PRIOR && key <= VK_DOWN)) {
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    return input;
}

INPUT MouseInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

void SendOnly(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Send(std::vector<INPUT> inputs) {
    SendOnly(std::move(inputs));
    testing_support::PumpMessages(30);
}

std::vector<INPUT> ChordInputs(const std::vector<WORD>& chord) {
    std::vector<INPUT> inputs;
    for (WORD key : chord) inputs.push_back(KeyInput(key, false));
    // Walks back from the end: {VK_CONTROL, 'C'} gives Ctrl down, C down, C up, Ctrl up. An empty
    // chord sends nothing.
    for (auto key = chord.end(); key != chord.begin();) inputs.push_back(KeyInput(*--key, true));
    return inputs;
}

std::vector<INPUT> CharacterInputs(wchar_t character) {
    INPUT press{};
    press.type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the UTF-16 unit rides in wScan and wVk stays 0, so the layout does
    // not matter. Each wchar_t, including each half of a surrogate pair, goes as its own press and
    // release.
    press.ki.wScan = static_cast<WORD>(character);
    press.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT release = press;
    release.ki.dwFlags |= KEYEVENTF_KEYUP;
    return {press, release};
}

}  // namespace

bool BringToFront(HWND window) {
    // Calls SetForegroundWindow again on every poll until the window is in front, for at most 3 s.
    return testing_support::PumpUntil(
        [&] {
            if (GetForegroundWindow() == window) return true;
            SetForegroundWindow(window);
            return false;
        },
        3000);
}

void PressKeys(const std::vector<WORD>& chord) {
    Send(ChordInputs(chord));
}

void TypeText(const std::wstring& text) {
    for (wchar_t character : text) Send(CharacterInputs(character));
}

void SendKeys(const std::vector<WORD>& chord) {
    SendOnly(ChordInputs(chord));
}

void SendCharacter(wchar_t character) {
    SendOnly(CharacterInputs(character));
}

POINT CentreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void MoveMouseTo(POINT screen) {
    // Absolute mouse input counts 0 … 65535 across the primary screen.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    // Rounds to the nearest unit and maps the last pixel to 65535. On a 1920-wide screen, x 960
    // gives (62913600 + 960) / 1919 = 32785, and x 1919 gives 65535.
    input.mi.dx = static_cast<LONG>((screen.x * 65535 + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535 + height / 2) / (height - 1));
    Send({input});
}

void RightClickAt(POINT screen) {
    MoveMouseTo(screen);
    Send({MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)});
}

void LeftClickAt(POINT screen) {
    MoveMouseTo(screen);
    Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

void DoubleClickAt(POINT screen) {
    MoveMouseTo(screen);
    Send({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP), MouseInput(MOUSEEVENTF_LEFTDOWN),
          MouseInput(MOUSEEVENTF_LEFTUP)});
}

void DragWithLeftButton(POINT from, POINT to) {
    MoveMouseTo(from);
    Send({MouseInput(MOUSEEVENTF_LEFTDOWN)});
    for (int step = 1; step <= kDragSteps; ++step) {
        // Step k of 20 lies k/20 of the way: from (100, 100) to (300, 200), step 1 is (110, 105).
        // With the 30 ms pump inside MoveMouseTo, each step takes about 45 ms.
        MoveMouseTo(POINT{from.x + (to.x - from.x) * step / kDragSteps, from.y + (to.y - from.y) * step / kDragSteps});
        testing_support::PumpMessages(kStepPauseMs);
    }
    Send({MouseInput(MOUSEEVENTF_LEFTUP)});
}

}  // namespace testing_support
