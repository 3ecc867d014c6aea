#include "platform/common/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstring>
#include <thread>

#include "engine/services/Log.h"

extern char** environ;

namespace platform {

bool IsOpenableUrl(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://", "mailto:", "market://", "itms-apps://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
            // Control characters have no place in a link and could confuse the opener's parsing.
            for (unsigned char c : url)
                if (c < 0x20 || c == 0x7F) return false;
            return true;
        }
    return false;
}

bool OpenUrlWithProgram(std::string_view url, const std::string& program) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning("Refused to open a link that is not a web, mail or store link");
        return false;
    }
    std::string link(url);
    std::array<char*, 3> argv{const_cast<char*>(program.c_str()), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        engine::Log::Warning("Could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    // The opener hands the link to the desktop and exits soon; wait for it off the main thread so
    // it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace platform
