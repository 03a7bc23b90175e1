// The engine's tests' name for GDI+ reading (tests/support/platform_pictures.h), taking the
// engine's byte views.
#pragma once

#include "core/bytes.h"
#include "tests/support/platform_pictures.h"

namespace testing_pictures {

using testing_support::StartPlatformDecoding;

inline compose::Picture DecodeWithPlatform(vorlin::ByteView file) {
    return testing_support::DecodeWithPlatform(file.data, file.size);
}

}  // namespace testing_pictures
