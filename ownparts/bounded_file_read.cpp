/*
 * Reads a whole file under a size cap. The file is opened, its size is taken from the handle and
 * compared with the limit, and only then is the buffer reserved and filled in chunks. Every path
 * returns a BoundedRead holding an outcome and, on failure, a reason in the user's language.
 * SizeText formats the sizes quoted in the too-large message.
 */
#include "ownparts/bounded_file_read.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "core/file_handle.h"

namespace ownparts {
namespace {

// Not-found and path-not-found share one text; any other error code is shown by its number.
std::string ReadFailureReason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "文件不存在";
    case ERROR_ACCESS_DENIED:
        return "没有读取该文件的权限";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "文件正被其他程序使用";
    default:
        return "读取文件时出错（错误代码 " + std::to_string(error) + "）";
    }
}

// Builds a failed result whose size stays 0 and whose bytes stay empty.
BoundedRead Failed(BoundedRead::Outcome outcome, std::string reason) {
    BoundedRead read;
    read.outcome = outcome;
    read.reason = std::move(reason);
    return read;
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
    char text[32];
    // For example, 1,572,864 bytes gives "1.5 MB". Below 1 MB the value rounds up: 1500 gives
    // (1500+1023)/1024 = 2, so "2 KB", and a tiny nonzero file never shows 0 KB.
    if (bytes >= 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    } else {
        std::snprintf(text, sizeof text, "%u KB", static_cast<unsigned>((bytes + 1023) / 1024));
    }
    return text;
}

BoundedRead ReadBoundedFile(const std::string& path, std::uint64_t limit) {
    // FILE_SHARE_READ lets other readers in during the read but refuses writers.
    vorlin::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD error = GetLastError();
        // Missing is kept apart from Failed so callers can treat an absent file as holding
        // nothing.
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return Failed(missing ? BoundedRead::Outcome::Missing : BoundedRead::Outcome::Failed, ReadFailureReason(error));
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return Failed(BoundedRead::Outcome::Failed, ReadFailureReason(GetLastError()));
    const auto bytes = static_cast<std::uint64_t>(size.QuadPart);
    if (bytes > limit) {
        // The size is kept even on refusal so the caller knows how large the file was.
        BoundedRead read = Failed(BoundedRead::Outcome::TooLarge, "文件太大（" + SizeText(bytes) + "，最多 " + SizeText(limit) + "）");
        read.size = bytes;
        return read;
    }
    BoundedRead read;
    read.size = bytes;
    // Running out of memory becomes an ordinary failure rather than an escaping exception.
    try {
        read.bytes.resize(static_cast<std::size_t>(bytes));
    } catch (const std::bad_alloc&) {
        return Failed(BoundedRead::Outcome::Failed, "内存不足，无法读取");
    }
    std::size_t done = 0;
    while (done < read.bytes.size()) {
        const std::size_t left = read.bytes.size() - done;
        // Each request is at most 1<<24 = 16,777,216 bytes so it fits a DWORD; a 40 MiB file is
        // read as 16, 16 and 8 MiB.
        const DWORD ask = left > (1u << 24) ? (1u << 24) : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!ReadFile(file.Get(), read.bytes.data() + done, ask, &got, nullptr)) {
            return Failed(BoundedRead::Outcome::Failed, ReadFailureReason(GetLastError()));
        }
        // A file that shrank while it was read: what is there is all there is.
        if (got == 0) break;
        done += got;
    }
    // Trims the buffer to what was actually read when the loop stopped early.
    read.bytes.resize(done);
    read.outcome = BoundedRead::Outcome::Read;
    return read;
}

}  // namespace ownparts
