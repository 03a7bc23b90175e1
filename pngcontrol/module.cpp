/*
 * Keeps the module's start-up state. InitializeModule starts GDI+, parses the time frame dimension
 * text into a GUID on the heap, and registers the loading-dialog class. TimeFrameDimension reads
 * that GUID, and ReleaseModuleState frees it.
 */
#include "pngcontrol/module.h"

#include <memory>
#include <vector>

#include "pngcontrol/gdiplus.h"
#include "pngcontrol/load_dialog.h"

namespace pngcontrol {
namespace {

constexpr char kTimeFrameDimensionText[] = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";

// Module-wide state, kept from start-up.
std::unique_ptr<GUID> g_timeFrameDimension;

std::unique_ptr<GUID> ParseTimeFrameDimension() {
    auto identifier = std::make_unique<GUID>();
    *identifier = GUID{};
    // The first call only measures. Passing -1 as the input length makes the count include the
    // terminator, and a result of 0 means conversion failed, leaving the GUID zero.
    const int length = MultiByteToWideChar(CP_ACP, 0, kTimeFrameDimensionText, -1, nullptr, 0);
    if (length > 0) {
        std::vector<wchar_t> wide(static_cast<size_t>(length));
        MultiByteToWideChar(CP_ACP, 0, kTimeFrameDimensionText, -1, wide.data(), length);
        // A failed parse leaves the identifier zero; frame selection then has no effect.
        if (FAILED(CLSIDFromString(wide.data(), identifier.get()))) *identifier = GUID{};
    }
    return identifier;
}

}  // namespace

void InitializeModule() {
    gdiplus::StartOnce();
    // Parsed only when no buffer exists, so repeat calls keep it, and a call after
    // ReleaseModuleState parses again.
    if (!g_timeFrameDimension) g_timeFrameDimension = ParseTimeFrameDimension();
    RegisterLoadDialogClass();
}

void ReleaseModuleState() { g_timeFrameDimension.reset(); }

const GUID& TimeFrameDimension() {
    // A function-local static keeps the returned reference valid after the heap buffer is freed.
    static const GUID none{};
    return g_timeFrameDimension ? *g_timeFrameDimension : none;
}

}  // namespace pngcontrol
