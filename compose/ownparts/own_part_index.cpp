#include "compose/ownparts/own_part_index.h"

#include <algorithm>
#include <cstring>

#include "compose/parts/own_parts.h"
#include "core/code_page.h"
#include "core/text.h"

namespace compose {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kMostNameCharacters = 16;
// A code, a space and sixteen characters of UTF-8 take under 60 bytes; a longer line is no entry.
constexpr std::size_t kMostLineBytes = 200;
constexpr char kFileNameForbidden[] = "\\/:*?\"<>|";

// A text from one encoding into another, or false when a byte sequence is no character of the
// first or a character has no place in the second.
bool Recode(vorlin::Encoding from, vorlin::Encoding to, std::string_view text, std::string& out) {
    out.clear();
    if (text.empty()) return true;
    const std::u16string wide = vorlin::ToUtf16(from, text);
    if (wide.empty()) return false;
    if (to == vorlin::Encoding::Utf8) {
        out = vorlin::Utf16ToUtf8(wide);
        return !out.empty();
    }
    for (std::size_t at = 0; at < wide.size();) {
        const std::size_t units = wide[at] >= 0xD800 && wide[at] <= 0xDBFF && at + 1 < wide.size() ? 2 : 1;
        if (!vorlin::AppendInSystemCodePage(std::u16string_view(wide).substr(at, units), out)) return false;
        at += units;
    }
    return true;
}

bool AllAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Bytes without a mark are UTF-8 when they read as UTF-8 holding a Chinese character; GBK text
// that happens to be valid UTF-8 reads as letters of other scripts, so it is taken for GBK.
bool ReadsAsChineseUtf8(std::string_view text) {
    const std::u16string wide = vorlin::ToUtf16(vorlin::Encoding::Utf8, text);
    return std::any_of(wide.begin(), wide.end(), [](char16_t unit) { return unit >= 0x2E80 && unit <= 0x9FFF; });
}

// The characters of a text in the system code page, each as its bytes.
std::vector<std::string_view> Characters(const std::string& text) {
    std::vector<std::string_view> characters;
    for (const char* at = text.c_str(); at < text.c_str() + text.size();) {
        const char* next = vorlin::NextCharacter(at);
        if (next == at) next = at + 1;  // a zero byte inside the text is a character of its own
        characters.emplace_back(at, static_cast<std::size_t>(next - at));
        at = next;
    }
    return characters;
}

bool IsBlank(std::string_view character) {
    return character == " " || character == "\t" || character == "\xA1\xA1";  // the last: GBK's wide space
}

}  // namespace

std::string OwnPartIndexText(const std::vector<OwnPartIndexEntry>& entries) {
    std::string text(kByteOrderMark);
    for (const OwnPartIndexEntry& entry : entries) {
        const std::string code = OwnPartCode(entry.layer, entry.fingerprint);
        std::string name;
        if (!Recode(vorlin::Encoding::SystemCodePage, vorlin::Encoding::Utf8, entry.name, name) || name.empty()) name = code;  // never a line without a name
        text += code + " " + name + "\r\n";
    }
    return text;
}

OwnPartIndexRead ReadOwnPartIndex(std::string_view bytes) {
    bool utf8 = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (utf8) bytes.remove_prefix(kByteOrderMark.size());
    else utf8 = !AllAscii(bytes) && ReadsAsChineseUtf8(bytes);

    OwnPartIndexRead read;
    int number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;  // a blank line holds nothing to lose

        const std::size_t space = line.find(' ');
        const std::optional<OwnPartId> id = ParseOwnPartCode(line.substr(0, space));
        std::string name;
        const bool named = space != std::string_view::npos &&
                           (utf8 ? Recode(vorlin::Encoding::Utf8, vorlin::Encoding::SystemCodePage, line.substr(space + 1), name) : (name = line.substr(space + 1), true));
        const PartNameCheck check = named ? CheckPartName(name) : PartNameCheck{};
        const bool repeated = id && std::any_of(read.entries.begin(), read.entries.end(), [&](const OwnPartIndexEntry& e) {
                                  return e.layer == id->layer && e.fingerprint == id->fingerprint;
                              });
        if (line.size() > kMostLineBytes || !id || !check.accepted || repeated) {
            read.skippedLines.push_back(number);
            continue;
        }
        read.entries.push_back(OwnPartIndexEntry{id->layer, id->fingerprint, check.name});
    }
    return read;
}

PartNameCheck CheckPartName(std::string_view typed) {
    PartNameCheck check;
    const std::string text(typed);
    std::vector<std::string_view> characters = Characters(text);
    while (!characters.empty() && IsBlank(characters.back())) characters.pop_back();
    const auto first = std::find_if_not(characters.begin(), characters.end(), IsBlank);
    characters.erase(characters.begin(), first);

    if (characters.empty()) {
        check.reason = "名字不能为空";
        return check;
    }
    if (characters.size() > static_cast<std::size_t>(kMostNameCharacters)) {
        check.reason = "名字最多 16 个字";
        return check;
    }
    for (std::string_view character : characters) {
        if (character.size() != 1) continue;
        const unsigned char byte = static_cast<unsigned char>(character[0]);
        if (byte < 0x20 || byte == 0x7F) {
            check.reason = "名字不能含有控制字符";
            return check;
        }
        if (std::strchr(kFileNameForbidden, byte) != nullptr) {
            check.reason = "名字不能含有 \\ / : * ? \" < > | 这些字符";
            return check;
        }
    }
    const std::string name(characters.front().data(),
                           static_cast<std::size_t>(characters.back().data() + characters.back().size() - characters.front().data()));
    std::string checked;
    if (!Recode(vorlin::Encoding::SystemCodePage, vorlin::Encoding::Utf8, name, checked)) {
        check.reason = "名字含有无法识别的字符";
        return check;
    }
    check.accepted = true;
    check.name = name;
    return check;
}

std::string NameFromFileName(std::string_view path) {
    std::string stem(path);
    const std::size_t separator = vorlin::LastPathSeparator(stem);
    if (separator != std::string::npos) stem.erase(0, separator + 1);
    const std::size_t dot = stem.rfind('.');  // a GBK trail byte is never '.'
    if (dot != std::string::npos && dot > 0) stem.erase(dot);
    // What could not stand in a name is dropped; the rest is cut to its first sixteen characters.
    std::string name;
    int kept = 0;
    for (std::string_view character : Characters(stem)) {
        const unsigned char byte = static_cast<unsigned char>(character[0]);
        const bool forbidden = character.size() == 1 && (byte < 0x20 || byte == 0x7F || std::strchr(kFileNameForbidden, byte));
        if (forbidden || kept == kMostNameCharacters) continue;
        name.append(character);
        ++kept;
    }
    const PartNameCheck check = CheckPartName(name);
    return check.accepted ? check.name : std::string("图片");
}

std::optional<Layer> LayerNamed(std::string_view word) {
    for (Layer layer : {Layer::Eyes, Layer::Gesture, Layer::Face}) {
        static constexpr const char* kEnglish[] = {"eyes", "gesture", "face"};
        const std::string_view english = kEnglish[static_cast<int>(layer)];
        const bool sameEnglish = word.size() == english.size() &&
                                 std::equal(word.begin(), word.end(), english.begin(), [](char a, char b) {
                                     return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
                                 });
        if (sameEnglish || word == LayerWord(layer)) return layer;
    }
    return std::nullopt;
}

const char* LayerWord(Layer layer) {
    switch (layer) {
    case Layer::Eyes: return "眼睛";
    case Layer::Gesture: return "手势";
    case Layer::Face: return "脸型";
    }
    return "";
}

}  // namespace compose
