// Every test runs with the module initialised and the common controls ready, as the program
// has them after its start-up.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "pngcontrol/module.h"

namespace {

class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        pngcontrol::InitializeModule();
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

}  // namespace
