/*
 * Returns the site host fixed at build time, which the main window shows after "官网：".
 */
#include "core/site.h"

namespace vorlin {

const char* SiteHost() {
    return VORLIN_SITE_HOST_TEXT;
}

}  // namespace vorlin
