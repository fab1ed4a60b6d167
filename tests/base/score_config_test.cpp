// The score server's host and secret from the environment or the file beside the settings, and
// the fixed score client settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/log.h"
#include "game/base/score_config.h"
#include "game/frontend/highscore/score_client.h"
#include "game/shell/startup.h"
#include "settings_fixture.h"

namespace {

using testing_support::ReadText;
using testing_support::SettingsTest;

// The cases show the parsing rules. Spaces around the key and value are trimmed. LF, CRLF or
// CR-only ends lines. A leading byte-order mark is skipped. The first HOST wins, so "first" over
// "second". Keys match exactly and by case, so "host", "HOSTNAME" and a bare "SECRET" give
// nothing. The value keeps any further '=', as in "a=b". Empty text gives both fields empty.
TEST(ScoreConfig, FileLinesGiveHostAndSecret)
{
    struct Case {
        const char* text;
        const char* host;
        const char* secret;
    };
    const Case cases[] = {
        {"HOST = scores.example.org\nSECRET = Ab3dEf6hIj9\n", "scores.example.org", "Ab3dEf6hIj9"},
        {"  SECRET=s3cr3t \r\n# HOST = commented\r\nHOST=h.example:8443\r\n", "h.example:8443", "s3cr3t"},
        {"HOST = first\nHOST = second\n", "first", ""},
        {"host = lower\nHOSTNAME = x\nSECRET\n", "", ""},
        {"SECRET = a=b\n", "", "a=b"},
        {"HOST = cr.example\rSECRET = CrOnly1\r", "cr.example", "CrOnly1"},
        {"\xEF\xBB\xBF" "HOST = marked.example\n", "marked.example", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const TScoreServerConfig config = ParseScoreServerConfig(c.text);
        EXPECT_EQ(config.host, c.host) << c.text;
        EXPECT_EQ(config.secret, c.secret) << c.text;
    }
}

// Each environment variable overrides only its own value. An empty variable falls back to the
// file. The path, name and version are fixed whatever is configured.
TEST_F(SettingsTest, TheEnvironmentOverridesTheFileValueByValue)
{
    home.Write("corvane/glimo!/score-server.ini", "HOST = file.example\r\nSECRET = FileSecret1\r\n");
    unsetenv("GLIMO_SCORE_HOST");
    setenv("GLIMO_SCORE_SECRET", "EnvSecret22", 1);
    ConfigureScoreClient();
    EXPECT_EQ(LOGGER_HOST, "file.example");
    EXPECT_EQ(LOGGER_APPPASS, "EnvSecret22");
    EXPECT_EQ(LOGGER_PATH, "/wqs/");
    EXPECT_EQ(LOGGER_APPNAME, "glimo");
    EXPECT_EQ(LOGGER_APPVERSION, "1.1.2(87)");

    setenv("GLIMO_SCORE_HOST", "env.example", 1);
    setenv("GLIMO_SCORE_SECRET", "", 1);  // empty counts as unset
    ConfigureScoreClient();
    EXPECT_EQ(LOGGER_HOST, "env.example");
    EXPECT_EQ(LOGGER_APPPASS, "FileSecret1");
}

// Host, filler and the Fits1 line total exactly 65536 bytes. "Fits12" is one byte longer, so only
// its CR is read, yet it still ends the line. "Cut12345" runs past the limit and is dropped whole.
// In the first case, the secret lies 4 MiB out and is never reached.
TEST_F(SettingsTest, OnlyTheFilesFirst64KiBAreReadUpToTheirLastWholeLine)
{
    unsetenv("GLIMO_SCORE_HOST");
    unsetenv("GLIMO_SCORE_SECRET");
    const std::string host = "HOST = near.example\r\n", fits = "SECRET = Fits1\r\n";
    const std::string filler(65536 - host.size() - fits.size(), '\n');
    const std::pair<std::string, const char*> cases[] = {
        {host + std::string(4 << 20, '\n') + "SECRET = FarAway1\r\n", ""},
        {host + filler + fits + "more", "Fits1"},                 // ends right at 64 KiB
        {host + filler + "SECRET = Fits12\r\n", "Fits12"},        // its CR the last byte read
        {host + filler + "SECRET = Cut12345\r\n" + fits, ""},  // crosses it: not taken in half
    };
    // The host line always lies inside the window, so only the secret differs between cases.
    for (const auto& [text, secret] : cases) {
        home.Write("corvane/glimo!/score-server.ini", text);
        const TScoreServerConfig config = ReadScoreServerConfig();
        EXPECT_EQ(config.host, "near.example");
        EXPECT_EQ(config.secret, secret) << text.size() << " bytes";
    }
}

// With no file and no environment, both values stay empty.
TEST_F(SettingsTest, WithoutConfigurationTheClientHasNoHost)
{
    unsetenv("GLIMO_SCORE_HOST");
    unsetenv("GLIMO_SCORE_SECRET");
    ConfigureScoreClient();
    EXPECT_EQ(LOGGER_HOST, "");
    EXPECT_EQ(LOGGER_APPPASS, "");
}

}  // namespace

namespace {

TEST_F(SettingsTest, TheSecretNeverReachesAnyOutputEvenWithTheDebugLogOn)
{
    setenv("GLIMO_DEBUG", "1", 1);
    ASSERT_TRUE(platform::DebugLogOn());
    home.Write("corvane/glimo!/score-server.ini", "HOST = scores.example\r\nSECRET = Zq7Secret99\r\n");
    unsetenv("GLIMO_SCORE_SECRET");
    // The whole start-up path runs with both output streams captured: client set-up, settings
    // declaration, read and save, and the handshake. This lets the secret be checked against
    // everything printed.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ConfigureScoreClient();
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    SaveINI();
    HandShake();
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(LOGGER_APPPASS, "Zq7Secret99");
    EXPECT_EQ(out.find("Zq7Secret99"), std::string::npos);
    // The secret must reach the client settings yet appear neither in the output nor in the
    // settings file, which comes from the SettingsTest fixture.
    EXPECT_EQ(ReadText(file).find("Zq7Secret99"), std::string::npos);
}

}  // namespace
