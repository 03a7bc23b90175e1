#include "pngcontrol/tooltip.h"

#include <commctrl.h>

#include <string>

#include "pngcontrol/properties.h"

namespace pngcontrol {
namespace {

// Module-wide and never destroyed: every control's tool lives in it until the process ends.
HWND g_sharedToolTip = nullptr;

HWND EnsureToolTipWindow() {
    if (!g_sharedToolTip) {
        g_sharedToolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                          nullptr, nullptr);
        // Tips wider than this wrap onto several lines.
        if (g_sharedToolTip) SendMessageA(g_sharedToolTip, TTM_SETMAXTIPWIDTH, 0, 1024);
    }
    return g_sharedToolTip;
}

// The record as the 32-bit program knows it: its size stops after lParam in either build.
TTTOOLINFOA ToolRecord(HWND control, std::string& text) {
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = control;
    tool.uId = 0;
    tool.lpszText = text.empty() ? nullptr : text.data();
    return tool;
}

}  // namespace

void SetControlToolTip(HWND control, const char* text, bool showAtPointer) {
    HWND toolTip = EnsureToolTipWindow();
    std::string copy = text ? text : "";
    TTTOOLINFOA tool = ToolRecord(control, copy);
    if (GetPropValue(control, prop::kToolTips) == 0) {
        SetPropValue(control, prop::kToolTips, 1);
        tool.uFlags = TTF_SUBCLASS | (showAtPointer ? 0 : TTF_CENTERTIP);
        GetClientRect(control, &tool.rect);
        SendMessageA(toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        SendMessageA(toolTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

HWND SharedToolTipWindow() { return g_sharedToolTip; }

}  // namespace pngcontrol
