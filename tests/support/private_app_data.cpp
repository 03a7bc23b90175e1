/*
 * Gives a test a private APPDATA. The constructor points the environment variable at a scratch
 * folder, and the destructor puts back the earlier value, or removes the variable when none was
 * kept. The album helpers build every path from that folder, so they work whatever the variable
 * holds at the moment. Reading the entries converts a file that starts with the byte-order mark to
 * code page 936 before splitting it into lines.
 */
#include "tests/support/private_app_data.h"

#include <windows.h>

namespace testing_support {
namespace {

// A file with captions is UTF-8 after its byte-order mark: its lines as the code page has them.
std::string InCodePage(const std::string& file) {
    const std::string mark = "\xEF\xBB\xBF";
    // A file without the mark is returned as it is.
    if (file.compare(0, mark.size(), mark) != 0) return file;
    const std::string utf8 = file.substr(mark.size());
    // Both conversions first ask for the size with a null buffer and then convert into a buffer of
    // exactly that size; the wide text passes between the two.
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], wide);
    const int bytes = WideCharToMultiByte(936, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string gbk(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(936, 0, text.data(), wide, &gbk[0], bytes, nullptr, nullptr);
    return gbk;
}

}  // namespace

PrivateAppData::PrivateAppData(const std::string& name, const std::string* albumText)
    : folder_(name + "_appdata") {
    if (albumText != nullptr) WriteAlbumFile(*albumText);
    char old[MAX_PATH * 2] = {};
    // The call returns 0 when the variable is unset and the needed size when the buffer is too
    // small, so only a value that fit is saved for restoring.
    const DWORD length = GetEnvironmentVariableA("APPDATA", old, sizeof(old));
    hadOldValue_ = length > 0 && length < sizeof(old);
    if (hadOldValue_) oldValue_ = old;
    SetEnvironmentVariableA("APPDATA", folder_.Path().c_str());
}

PrivateAppData::~PrivateAppData() {
    // A null value deletes the variable, so a test started without APPDATA is left without it.
    SetEnvironmentVariableA("APPDATA", hadOldValue_ ? oldValue_.c_str() : nullptr);
}

std::string PrivateAppData::AlbumFile() const {
    return folder_.Path() + "\\Vorlin表情合成机\\album.txt";
}

void PrivateAppData::WriteAlbumFile(const std::string& text) const {
    CreateDirectoryA((folder_.Path() + "\\Vorlin表情合成机").c_str(), nullptr);
    WriteFileText(AlbumFile(), text);
}

void PrivateAppData::BlockAlbumFolder() const {
    // An empty file under the folder's name makes creating the folder fail, and with it writing
    // the album file.
    WriteFileText(folder_.Path() + "\\Vorlin表情合成机", std::string());
}

bool PrivateAppData::AlbumFileExists() const {
    return FileExists(AlbumFile());
}

std::string PrivateAppData::AlbumFileText() const {
    return ReadFileText(AlbumFile());
}

// Example: "a\r\n\r\nb" gives {"a", "b"}: each carriage return is trimmed and the empty middle
// line dropped. A final newline adds no entry, because the loop ends once start reaches the size.
std::vector<std::string> PrivateAppData::AlbumFileCodes() const {
    std::vector<std::string> codes;
    const std::string text = InCodePage(AlbumFileText());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) codes.push_back(line);
        start = end + 1;
    }
    return codes;
}

}  // namespace testing_support
