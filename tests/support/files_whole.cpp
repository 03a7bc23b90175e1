// The whole-file helpers of files.h that are the same on every platform, over ReadWholeFile and
// WriteFileBytes, which files.cpp (Windows) and files_native.cpp give.
#include "tests/support/files.h"

namespace testing_support {

FileBytes ReadFileBytes(const std::string& path) {
    std::optional<FileBytes> bytes = ReadWholeFile(path);
    return bytes ? std::move(*bytes) : FileBytes();
}

bool WriteFileText(const std::string& path, const std::string& text) {
    return WriteFileBytes(path, FileBytes(text.begin(), text.end()));
}

std::string ReadFileText(const std::string& path) {
    const FileBytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support
