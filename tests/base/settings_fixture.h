// Test fixture for the settings: XDG_CONFIG_HOME points at a temporary folder, so the game's
// settings folder lies inside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/base/settings.h"
#include "support/asset_files.h"

namespace testing_support {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        folder = SettingsFolder();
        file = folder + SETTINGS_FILE;
    }

    TempDir home;
    std::string folder, file;
};

}  // namespace testing_support
