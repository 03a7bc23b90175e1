// Fresh folders for the files a test makes, and small file helpers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace cli_test {

// An empty folder of its own under the temporary folder, removed with everything in it
// (read-only files too) when the test is done.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> NamesIn(const std::string& folder);

std::optional<vorlin::Bytes> ReadWholeFile(const std::string& path);
bool WriteFileForTest(const std::string& path, const vorlin::Bytes& bytes);

}  // namespace cli_test
