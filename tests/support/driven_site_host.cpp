#include "core/site.h"

namespace vorlin {

// The site host of the program the driver starts, for reading its window description. A test
// that links a definition of its own keeps it: this one is only taken when nothing else defines it.
const char* SiteHost() {
    return VORLIN_DRIVEN_SITE_HOST;
}

}  // namespace vorlin
