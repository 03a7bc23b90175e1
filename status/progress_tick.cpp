#include <string>

#include "core/site.h"
#include "core/text.h"
#include "forms/services.h"
#include "forms/settings.h"
#include "status/status_handlers.h"

namespace status {
namespace {

constexpr const char* kBar = "进度条1";
constexpr const char* kTimer = "时钟1";
constexpr const char* kCaption = "标签5";

constexpr long long kFull = 100;
constexpr const char* kDoneText = "制作成功！Vorlin官网";
constexpr const char* kDoneTitle = "Vorlin工具温馨提示";

}  // namespace

void ProgressTick(forms::Form& form) {
    // The bar's position is the animation's counter and the timer's period its running state.
    const long long position = form.GetNumber(kBar, forms::setting::Position);
    if (position < kFull) {
        form.SetNumber(kBar, forms::setting::Position, position + 1);
    } else {
        form.SetNumber(kBar, forms::setting::Position, 0);
        // Stopped before the notice: its modal loop would otherwise go on delivering our ticks.
        form.SetNumber(kTimer, forms::setting::Period, 0);
        const std::string text = std::string(kDoneText) + vorlin::SiteHost();
        forms::ShowMessage(text.c_str(), MB_OK | MB_ICONINFORMATION, kDoneTitle);
    }
    const long long shown = form.GetNumber(kBar, forms::setting::Position);
    form.SetText(kCaption, forms::setting::Caption, "当前:" + vorlin::DecimalText(shown) + "%");
}

}  // namespace status
