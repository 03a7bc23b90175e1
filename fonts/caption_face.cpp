/*
 * Finds which caption faces are installed by asking GDI to enumerate the families that match each
 * name in the GB2312 character set, and returns the first name that matches.
 */
#include "fonts/caption_face.h"

#include <cstring>

namespace fonts {
namespace {

int CALLBACK NoteFamilyFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning zero ends the enumeration at the first match, after the flag has been set through
    // the LPARAM pointer.
    return 0;  // one is enough
}

bool FaceInstalled(HDC dc, const std::string& name) {
    LOGFONTA wanted{};
    wanted.lfCharSet = GB2312_CHARSET;
    // A name that would not fit lfFaceName together with its terminator is refused rather than
    // truncated.
    if (name.empty() || name.size() >= sizeof wanted.lfFaceName) return false;
    std::memcpy(wanted.lfFaceName, name.c_str(), name.size() + 1);
    bool found = false;
    EnumFontFamiliesExA(dc, &wanted, NoteFamilyFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

std::vector<std::string> CaptionFaceNames() {
    return {"微软雅黑", "Microsoft YaHei", "黑体", "SimHei"};
}

std::string FirstInstalledFace(HDC dc, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (FaceInstalled(dc, name)) return name;
    }
    return std::string();
}

}  // namespace fonts
