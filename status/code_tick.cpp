#include "core/text.h"
#include "forms/services.h"
#include "forms/settings.h"
#include "status/status_handlers.h"

namespace status {
namespace {

constexpr const char* kCodeLabel = "标签9";
// Six digits without padding: the lowest code already has six.
constexpr int kLowestCode = 100000;
constexpr int kHighestCode = 999999;

}  // namespace

void CodeTick(forms::Form& form) {
    forms::Reseed();
    const int code = forms::RandomBetween(kLowestCode, kHighestCode);
    form.SetText(kCodeLabel, forms::setting::Caption, vorlin::DecimalText(code));
}

}  // namespace status
