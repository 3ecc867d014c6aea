/*
 * Checks how the user data folder is picked: an absolute first value wins, else an absolute second
 * one is used with .local/share added, and with neither there is no folder.
 */
#include "platform/common/DataFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFolder, FollowsXdgThenHomeAndIgnoresRelativePaths) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/brisvan2"},
        {nullptr, "/home/p", "/home/p/.local/share/brisvan2"},
        {"", "/home/p", "/home/p/.local/share/brisvan2"},
        {"relative", "/home/p", "/home/p/.local/share/brisvan2"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    // A null pointer must not be streamed as text, so it is printed as (null).
    for (const Case& c : cases)
        EXPECT_EQ(platform::UserDataFolder(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(null)");
}

} // namespace
