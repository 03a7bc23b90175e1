// Files for tests: a scratch folder of a test's own, reading and writing whole files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using FileBytes = std::vector<std::uint8_t>;

// An empty folder of its own under the temporary folder, removed with everything in it (read-only
// files and folders within too) when the test is done. The label, if given, shows in its name.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& label = "test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    std::string operator/(const std::string& name) const { return File(name); }
    std::vector<std::string> Names() const;  // what is in it, sorted

private:
    std::string path_;
};

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> NamesIn(const std::string& folder);
// Everything below a folder, as paths relative to it ("主图\01.gif"), sorted: the files, and the
// folders too when asked.
std::vector<std::string> PathsBelow(const std::string& folder, bool withFolders = false);
// Deletes a folder with everything in it.
void RemoveTree(const std::string& folder);

bool FileExists(const std::string& path);
// Sets or clears a file's read-only mark.
void SetReadOnly(const std::string& path, bool readOnly);
// Removes a file, or an empty folder.
void RemovePath(const std::string& path);
bool MakeFolderAt(const std::string& path);
// An environment variable of this process; nothing when it is not set. SetVariable with nothing
// removes it.
std::optional<std::string> Variable(const std::string& name);
void SetVariable(const std::string& name, const std::optional<std::string>& value);
// The whole file; nothing when it cannot be opened or read.
std::optional<FileBytes> ReadWholeFile(const std::string& path);
// The whole file; empty when it cannot be read.
FileBytes ReadFileBytes(const std::string& path);
// Writes the file anew; false when it could not be written whole.
bool WriteFileBytes(const std::string& path, const FileBytes& bytes);
bool WriteFileText(const std::string& path, const std::string& text);
// The whole file as text; empty when it cannot be read.
std::string ReadFileText(const std::string& path);

}  // namespace testing_support
