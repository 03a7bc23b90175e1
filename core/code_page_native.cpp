#include "core/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <string_view>

namespace vorlin {
namespace {

// Code page 936 as glibc's iconv knows it: the code page the program runs under on Windows.
constexpr const char* kSystemCodePage = "CP936";
constexpr const char* kUtf16 = "UTF-16LE";

// A converter between two encodings, opened once a thread and kept: opening one reads iconv's
// tables, which costs far more than a line's conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return handle_; }

private:
    iconv_t handle_;
};

iconv_t ConverterFor(const char* to, const char* from) {
    thread_local Converter toUtf16FromSystem(kUtf16, kSystemCodePage);
    thread_local Converter toUtf16FromUtf8(kUtf16, "UTF-8");
    thread_local Converter toUtf8("UTF-8", kUtf16);
    thread_local Converter toSystem(kSystemCodePage, kUtf16);
    const Converter& converter = std::string_view(to) == kUtf16
                                     ? (std::string_view(from) == "UTF-8" ? toUtf16FromUtf8 : toUtf16FromSystem)
                                     : (std::string_view(to) == "UTF-8" ? toUtf8 : toSystem);
    return converter.Valid() ? converter.Handle() : reinterpret_cast<iconv_t>(-1);
}

// One conversion through iconv; false when any byte sequence is not a character of the source or
// has no place in the target.
bool Convert(const char* to, const char* from, const char* bytes, std::size_t size, std::string& out) {
    out.clear();
    const iconv_t converter = ConverterFor(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh start, whatever came before
    char* in = const_cast<char*>(bytes);
    std::size_t inLeft = size;
    bool whole = true;
    char buffer[256];
    while (inLeft > 0 && whole) {
        char* at = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(converter, &in, &inLeft, &at, &outLeft);
        out.append(buffer, static_cast<std::size_t>(at - buffer));
        // A full buffer is not a failure; anything else that stops the conversion is.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) whole = false;
    }
    return whole;
}

std::u16string Units(const std::string& littleEndian) {
    std::u16string units(littleEndian.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(littleEndian[2 * i]) |
                                         static_cast<unsigned char>(littleEndian[2 * i + 1]) << 8);
    }
    return units;
}

std::string LittleEndian(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

bool IsLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

std::u16string ToUtf16(Encoding encoding, std::string_view text) {
    std::string converted;
    const char* from = encoding == Encoding::Utf8 ? "UTF-8" : kSystemCodePage;
    if (!Convert(kUtf16, from, text.data(), text.size(), converted)) return std::u16string();
    return Units(converted);
}

std::string Utf16ToUtf8(std::u16string_view text) {
    const std::string bytes = LittleEndian(text);
    std::string utf8;
    if (!Convert("UTF-8", kUtf16, bytes.data(), bytes.size(), utf8)) return std::string();
    return utf8;
}

bool AppendInSystemCodePage(std::u16string_view character, std::string& out) {
    const std::string bytes = LittleEndian(character);
    std::string converted;
    if (character.empty() || !Convert(kSystemCodePage, kUtf16, bytes.data(), bytes.size(), converted)) return false;
    out += converted;
    return true;
}

}  // namespace vorlin
