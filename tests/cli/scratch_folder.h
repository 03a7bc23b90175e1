// The command-line tests' names for the shared scratch folder and file helpers.
#pragma once

#include <string>

#include "core/bytes.h"
#include "tests/support/files.h"

namespace cli_test {

using testing_support::NamesIn;
using testing_support::ReadWholeFile;
using testing_support::ScratchFolder;

inline bool WriteFileForTest(const std::string& path, const testing_support::FileBytes& bytes) {
    return testing_support::WriteFileBytes(path, bytes);
}

}  // namespace cli_test
