#include "core/site.h"

namespace vorlin {

// Nothing listens on port 1: the start-up check fails at once and the window stays.
const char* SiteHost() {
    return "127.0.0.1:1";
}

}  // namespace vorlin
