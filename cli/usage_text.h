// The usage shown by --help and after a mistake on the command line.
#pragma once

#include <string>

namespace cli {

// GBK text, lines ending in "\r\n".
std::string UsageText();

}  // namespace cli
