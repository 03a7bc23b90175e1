// APPDATA of this process (and so of a program it starts) pointed at a folder of the test's own
// while it lives, so that the user's album is never touched, and the album file the program keeps
// there.
#pragma once

#include <string>
#include <vector>

#include "tests/support/files.h"

namespace testing_support {

class PrivateAppData {
public:
    // `albumText`, when given, is written as the album file at once.
    explicit PrivateAppData(const std::string& name, const std::string* albumText = nullptr);
    ~PrivateAppData();
    PrivateAppData(const PrivateAppData&) = delete;
    PrivateAppData& operator=(const PrivateAppData&) = delete;

    std::string AlbumFile() const;  // "…\Vorlin表情合成机\album.txt"
    void WriteAlbumFile(const std::string& text) const;
    // Puts a file where the album's folder belongs, so that the album cannot be written.
    void BlockAlbumFolder() const;
    bool AlbumFileExists() const;
    std::string AlbumFileText() const;  // empty when there is none
    // The entries of the album file (codes with their captions), one a line, blank lines left out;
    // a file in UTF-8 after its byte-order mark is read in the code page.
    std::vector<std::string> AlbumFileCodes() const;

private:
    ScratchFolder folder_;
    std::string oldValue_;
    bool hadOldValue_ = false;
};

}  // namespace testing_support
