#include <optional>
#include <string>

#include "core/site.h"
#include "forms/services.h"
#include "forms/settings.h"
#include "status/own_version.h"
#include "status/site_address.h"
#include "status/status_handlers.h"
#include "status/version_fetch.h"
#include "status/version_reply.h"

namespace status {
namespace {

constexpr const char* kOwnVersion = "1.7";
constexpr const char* kFetchedLabel = "标签4";
constexpr const char* kCodeTimer = "时钟2";
constexpr int kCodePeriodMs = 5000;
constexpr const char* kUpdateText = "发现新版本，请前往官网下载";

}  // namespace

void VersionCheck(forms::Form& form) {
    SetOwnVersionText(kOwnVersion);

    // Blocks this thread until the site has answered or the check has given up: the window is
    // shown only afterwards.
    const std::optional<std::string> fetched = FetchVersionText(vorlin::SiteHost());
    form.SetText(kFetchedLabel, forms::setting::Caption, fetched.value_or(std::string()));
    const std::string published = form.GetText(kFetchedLabel, forms::setting::Caption);

    // A site that could not be asked says nothing about versions: the tool stays usable offline.
    if (fetched && NamesAnotherVersion(published, OwnVersionText())) {
        forms::ShowMessage(kUpdateText, 0);
        forms::OpenUrl(SiteUrl(vorlin::SiteHost()).c_str());
        form.Close();
    }
    form.SetNumber(kCodeTimer, forms::setting::Period, kCodePeriodMs);
}

}  // namespace status
