#include "tests/transfer/transfer_fixtures.h"

#include <objidl.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "pngcontrol/gdiplus.h"
#include "pngcontrol/module.h"
#include "tests/support/window_test_support.h"

namespace transfer_test {

namespace gp = pngcontrol::gdiplus;

compose::Picture PatternPicture(int width, int height) {
    compose::Picture picture;
    picture.width = width;
    picture.height = height;
    const int count = width * height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = y * width + x;
            // From fully opaque at the first pixel to fully transparent at the last.
            const std::uint32_t alpha = count > 1 ? static_cast<std::uint32_t>(255 - (255 * index) / (count - 1)) : 255u;
            const std::uint32_t red = static_cast<std::uint32_t>(x * 29 + 17) & 0xFF;
            const std::uint32_t green = static_cast<std::uint32_t>(y * 41 + 5) & 0xFF;
            const std::uint32_t blue = static_cast<std::uint32_t>(x * 7 + y * 13 + 100) & 0xFF;
            picture.pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return picture;
}

std::uint32_t OverWhite(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    std::uint32_t rgb = 0;
    for (int shift : {16, 8, 0}) {
        const std::uint32_t channel = (argb >> shift) & 0xFF;
        rgb |= ((channel * alpha + 255u * (255u - alpha) + 127u) / 255u) << shift;
    }
    return rgb;
}

ScratchFolder::ScratchFolder() {
    static int made = 0;
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof(temp), temp);
    path_ = std::string(temp) + "vorlin-transfer-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) DeleteFileA(File(found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path_.c_str());
}

Peer::Peer(const std::string& arguments) {
    const std::string program = testing_support::ExecutableFolder() + "\\transfer_peer.exe";
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        processId_ = started.dwProcessId;
    }
}

Peer::~Peer() {
    if (process_ == nullptr) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

std::optional<DWORD> Peer::Wait(DWORD timeoutMs) {
    if (process_ == nullptr || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::optional<DWORD> RunPeer(const std::string& arguments) {
    Peer peer(arguments);
    return peer.Wait(30000);
}

NamedEvent::NamedEvent(const std::string& role)
    : name_("vorlin-transfer-test-" + std::to_string(GetCurrentProcessId()) + "-" + role),
      event_(CreateEventA(nullptr, TRUE, FALSE, name_.c_str())) {}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

vorlin::Bytes ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return vorlin::Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::vector<unsigned> NumbersOfLines(const std::string& text) {
    std::vector<unsigned> numbers;
    std::istringstream lines(text);
    unsigned number = 0;
    while (lines >> number) numbers.push_back(number);
    return numbers;
}

std::optional<compose::Picture> DecodePng(const vorlin::Bytes& png) {
    pngcontrol::InitializeModule();
    if (png.empty()) return std::nullopt;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, png.size());
    if (block == nullptr) return std::nullopt;
    std::memcpy(GlobalLock(block), png.data(), png.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return std::nullopt;
    }
    std::optional<compose::Picture> decoded;
    {
        gp::OwnedImage image;
        if (gp::GdipLoadImageFromStream(stream, image.put()) == gp::Ok) {
            UINT width = 0, height = 0;
            gp::GdipGetImageWidth(image.get(), &width);
            gp::GdipGetImageHeight(image.get(), &height);
            compose::Picture picture;
            picture.width = static_cast<int>(width);
            picture.height = static_cast<int>(height);
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    gp::ARGB colour = 0;
                    gp::GdipBitmapGetPixel(image.bitmap(), x, y, &colour);
                    picture.pixels.push_back(colour);
                }
            }
            decoded = std::move(picture);
        }
    }
    stream->Release();
    return decoded;
}

namespace {

template <typename Header>
bool ReadHeader(const vorlin::Bytes& dib, Header& header) {
    if (dib.size() < sizeof(Header)) return false;
    std::memcpy(&header, dib.data(), sizeof(Header));
    return true;
}

std::uint32_t Little32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 | static_cast<std::uint32_t>(at[2]) << 16 |
           static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

std::optional<compose::Picture> ReadDibV5(const vorlin::Bytes& dib, std::string& problem) {
    BITMAPV5HEADER header{};
    if (!ReadHeader(dib, header)) return problem = "shorter than its header", std::nullopt;
    std::ostringstream fields;
    fields << "size " << header.bV5Size << ", " << header.bV5Width << " x " << header.bV5Height << ", planes " << header.bV5Planes
           << ", bits " << header.bV5BitCount << ", compression " << header.bV5Compression << std::hex << ", masks " << header.bV5RedMask << " "
           << header.bV5GreenMask << " " << header.bV5BlueMask << " " << header.bV5AlphaMask << ", colour space " << header.bV5CSType;
    problem = fields.str();
    if (header.bV5Size != sizeof(BITMAPV5HEADER) || header.bV5Width <= 0 || header.bV5Height <= 0 || header.bV5Planes != 1 ||
        header.bV5BitCount != 32 || header.bV5Compression != BI_BITFIELDS || header.bV5RedMask != 0x00FF0000 ||
        header.bV5GreenMask != 0x0000FF00 || header.bV5BlueMask != 0x000000FF || header.bV5AlphaMask != 0xFF000000 ||
        header.bV5CSType != 0x73524742 /* LCS_sRGB */ || header.bV5ClrUsed != 0) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(header.bV5Width) * 4u;
    // The pixels follow the header directly: the masks live in it, and there is no colour table.
    if (dib.size() < header.bV5Size + rowBytes * static_cast<std::size_t>(header.bV5Height)) return problem += ", too short", std::nullopt;
    compose::Picture picture;
    picture.width = header.bV5Width;
    picture.height = header.bV5Height;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = dib.data() + header.bV5Size + rowBytes * static_cast<std::size_t>(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(Little32(row + 4 * x));
    }
    return picture;
}

std::optional<compose::Picture> ReadDib24(const vorlin::Bytes& dib, std::string& problem) {
    BITMAPINFOHEADER header{};
    if (!ReadHeader(dib, header)) return problem = "shorter than its header", std::nullopt;
    std::ostringstream fields;
    fields << "size " << header.biSize << ", " << header.biWidth << " x " << header.biHeight << ", bits " << header.biBitCount
           << ", compression " << header.biCompression;
    problem = fields.str();
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight <= 0 || header.biPlanes != 1 ||
        header.biBitCount != 24 || header.biCompression != BI_RGB || header.biClrUsed != 0) {
        return std::nullopt;
    }
    const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * 3u + 3u) / 4u * 4u;
    if (dib.size() < header.biSize + stride * static_cast<std::size_t>(header.biHeight)) return problem += ", too short", std::nullopt;
    compose::Picture picture;
    picture.width = header.biWidth;
    picture.height = header.biHeight;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = dib.data() + header.biSize + stride * static_cast<std::size_t>(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel = row + 3 * x;
            picture.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(pixel[2]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[0]);
        }
    }
    return picture;
}

::testing::AssertionResult SamePixels(const compose::Picture& actual, const compose::Picture& expected) {
    if (actual.width != expected.width || actual.height != expected.height || actual.pixels.size() != expected.pixels.size()) {
        return ::testing::AssertionFailure() << "size " << actual.width << " x " << actual.height << ", expected " << expected.width << " x "
                                             << expected.height;
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            if (differing++ == 0) {
                first << std::hex << "first at (" << std::dec << x << ", " << y << "): " << std::hex << actual.At(x, y) << ", expected "
                      << expected.At(x, y);
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ; " << first.str();
}

}  // namespace transfer_test
