// Test fixture for the settings: XDG_CONFIG_HOME points at a temporary folder, so the game's
// settings folder lies inside it, and helpers read back the file's bytes.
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

    static std::string Text(const std::string& path)
    {
        const Bytes bytes = ReadAll(path);
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir home;
    std::string folder, file;
};

}  // namespace testing_support
