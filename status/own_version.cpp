#include "status/own_version.h"

#include <string>

namespace status {
namespace {

std::string& Stored() {
    static std::string text;
    return text;
}

}  // namespace

const char* OwnVersionText() {
    return Stored().c_str();
}

void SetOwnVersionText(const char* text) {
    std::string copy = text ? text : "";
    Stored().swap(copy);  // the old text goes with `copy`
}

void ReleaseOwnVersionText() {
    std::string().swap(Stored());
}

}  // namespace status
