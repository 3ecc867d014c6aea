// Links open through an argument vector: whatever the link holds arrives as one argument, and
// only web, mail and store links are opened.
#include "platform/common/UrlOpener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(UrlOpener, TheLinkArrivesAsOneArgumentAndNoShellRunsIt) {
    engine::Log::SetQuiet(true);
    testing_support::TempFolder tmp;
    const auto recorder = tmp / "fake-opener";
    const auto out = tmp / "args";
    const auto marker = tmp / "pwned";
    tmp.Write("fake-opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'\n");
    chmod(recorder.c_str(), 0755);

    // A shell would split this at the space, the semicolon and the ampersand, and would run the
    // touch commands, which create the marker file.
    const std::string link = "https://example.org/a b?q=1;touch '" + marker.string() + "'&$(touch " +
                             marker.string() + ")";
    ASSERT_TRUE(platform::OpenUrlWithProgram(link, recorder.string()));
    // The opener is a process of its own and may write after the call has returned, so the test
    // polls for up to 2 seconds (200 times 10 ms).
    for (int i = 0; i < 200 && tmp.Read("args").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(tmp.Read("args"), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(UrlOpener, OnlyWebMailAndStoreLinksAreOpened) {
    engine::LogCapture log;
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org", true}, {"http://example.org", true}, {"mailto:a@example.org?subject=x", true},
        {"market://details?id=x", true}, {"file:///etc/passwd", false}, {"--help", false},
        {"javascript:alert(1)", false},  {"https://", false},        {"https://a\nb", false},
    };
    for (auto [url, ok] : cases) EXPECT_EQ(platform::IsOpenableUrl(url), ok) << url;
    // /bin/true would start without trouble, so the false answer comes from the check of the link.
    EXPECT_FALSE(platform::OpenUrlWithProgram("file:///etc/passwd", "/bin/true"));
    EXPECT_TRUE(log.Contains("Refused"));
    // Here the link is good and the program is missing: a failed start must reach the caller too.
    EXPECT_FALSE(platform::OpenUrlWithProgram("https://example.org", "/nonexistent/opener"));
}

} // namespace
