// Running the game binary for real: a virtual X server of its own (Xvfb on a free display), the
// binary started with a private data folder and its log in a file, its window found and read back
// with the X tools. Header-only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <functional>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace app_testing {

using namespace std::chrono_literals;

// The test's own environment without the variables named, plus the ones given ("NAME=value"),
// plus the leak reports to ignore in a sanitizer build of the game.
inline std::vector<std::string> Environment(const std::vector<std::string>& drop,
                                            std::vector<std::string> add) {
    add.push_back("LSAN_OPTIONS=suppressions=" BRISVAN_SOURCE_DIR
                  "/tests/app/lsan.supp:print_suppressions=0");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool dropped = false;
        for (const std::string& d : drop)
            dropped |= d == name;
        for (const std::string& a : add)
            dropped |= a.substr(0, a.find('=')) == name;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), add.begin(), add.end());
    return env;
}

struct Spawned {
    pid_t pid = 0;
    std::string error; // when pid is 0
};

// Starts `argv` with `env`, standard output and error going to `output` (or nowhere), and the
// descriptor `passFd` handed on as `passAs`.
inline Spawned Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::string& output = "/dev/null", int passFd = -1, int passAs = -1) {
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, passAs);
    Spawned s;
    const int rc = posix_spawnp(&s.pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        s.pid = 0;
        s.error = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    }
    return s;
}

struct Exit {
    bool exited = false; // with a status, rather than by a signal
    int status = 0;
    int signal = 0;
};

// The process's end, or nothing if it is still running after `timeout`.
inline std::optional<Exit> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            Exit e;
            e.exited = WIFEXITED(status);
            e.status = e.exited ? WEXITSTATUS(status) : 0;
            e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return e;
        }
        if (done < 0 || std::chrono::steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until the file holds `fragment`.
inline bool WaitForText(const std::filesystem::path& file, const std::string& fragment,
                        std::chrono::milliseconds timeout) {
    for (const auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end;) {
        if (ReadFile(file).find(fragment) != std::string::npos) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// The standard output of a shell command line (the X tools; fixed strings only).
inline std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// A virtual X server on a display number it picks itself (-displayfd), stopped with the object.
class Xvfb {
public:
    // `options`: more of the server's command line, such as "-extension", "MIT-SHM" to go without it.
    explicit Xvfb(const std::vector<std::string>& options = {}) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            error_ = "no pipe";
            return;
        }
        constexpr int kPassAs = 50; // the server writes its display number here
        std::vector<std::string> argv{"Xvfb", "-displayfd", std::to_string(kPassAs)};
        argv.insert(argv.end(), {"-screen", "0", "1280x1280x24", "-nolisten", "tcp"});
        argv.insert(argv.end(), options.begin(), options.end());
        Spawned s = Spawn(argv, Environment({}, {}), "/dev/null", fds[1], kPassAs);
        close(fds[1]);
        pid_ = s.pid;
        if (!pid_) {
            error_ = s.error;
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        for (char c = 0; poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n';)
            number += c;
        close(fds[0]);
        if (number.empty()) {
            error_ = "Xvfb did not report a display";
            Stop();
            return;
        }
        display_ = ":" + number;
    }
    ~Xvfb() { Stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Running() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    const std::string& Error() const { return error_; }

private:
    void Stop() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        if (!WaitFor(pid_, 5000ms)) {
            kill(pid_, SIGKILL);
            WaitFor(pid_, 5000ms);
        }
        pid_ = 0;
    }

    pid_t pid_ = 0;
    std::string display_;
    std::string error_;
};

// The id of the window titled exactly `title` on `display`, waiting up to 10 s for it to map.
inline std::string FindWindow(const std::string& display, const std::string& title) {
    const std::string out = Capture(
        "DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --name '^" + title + "$'");
    return out.substr(0, out.find('\n'));
}

// An X window dump (xwd's format: a big-endian header, colours, then rows of pixels) as RGBA.
inline engine::Bitmap ParseXwd(const std::string& d) {
    auto u32 = [&](std::size_t i) {
        const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + 4 * i;
        return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
    };
    if (d.size() < 100) return {};
    const std::uint32_t headerSize = u32(0), width = u32(4), height = u32(5), byteOrder = u32(7),
                        bitsPerPixel = u32(11), bytesPerLine = u32(12), redMask = u32(14),
                        greenMask = u32(15), blueMask = u32(16), colours = u32(19);
    const std::size_t start = headerSize + colours * 12;
    if (bitsPerPixel != 32 || d.size() < start + std::size_t(bytesPerLine) * height) return {};
    auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
        int shift = 0;
        while (mask && !(mask & 1))
            mask >>= 1, ++shift;
        return static_cast<std::uint8_t>((pixel >> shift) & mask);
    };
    engine::Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto* p =
                reinterpret_cast<const unsigned char*>(d.data()) + start + y * bytesPerLine + x * 4;
            const std::uint32_t pixel = byteOrder == 0
                                            ? (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24)
                                            : (std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            std::uint8_t* out = bitmap.Pixel(static_cast<int>(x), static_cast<int>(y));
            out[0] = channel(pixel, redMask);
            out[1] = channel(pixel, greenMask);
            out[2] = channel(pixel, blueMask);
            out[3] = 255;
        }
    return bitmap;
}

inline engine::Bitmap Screenshot(const std::string& display, const std::string& window) {
    return ParseXwd(Capture("DISPLAY=" + display + " xwd -silent -id " + window));
}

// A test of the real binary: its own X server and home folder, the game started in it with the
// given arguments, waited for until its first frame is on screen, and killed at the end.
class DesktopSession : public testing::Test {
protected:
    explicit DesktopSession(const std::vector<std::string>& serverOptions = {}) : xvfb(serverOptions) {}

    void SetUp() override {
        if (!xvfb.Running()) GTEST_SKIP() << "no virtual X server (" << xvfb.Error() << "); install xvfb";
        for (const char* tool : {"xdotool", "xwd"})
            ASSERT_FALSE(Capture(std::string("command -v ") + tool).empty())
                << tool << " is missing: scripts/deps.sh installs it (xdotool, x11-apps)";
    }
    void TearDown() override {
        if (game) {
            kill(game, SIGKILL);
            WaitFor(game, 5000ms);
        }
    }

    std::filesystem::path DataFolder() const { return home / "data" / "brisvan2"; }
    std::filesystem::path LogFile() const { return home / "game.log"; }
    std::string Log() const { return ReadFile(LogFile()); }
    // The game's frame log: one line a frame.
    std::filesystem::path FrameLogFile() const { return home / "frames.log"; }
    std::size_t FramesDrawn() const {
        const std::string frames = ReadFile(FrameLogFile());
        return std::size_t(std::count(frames.begin(), frames.end(), '\n'));
    }
    // Waits until the game has gone idle: nothing moves, so it draws no frame and sleeps until
    // the next input or timer. Idle is a quarter of a second without a frame while the game's
    // thread is asleep at every look (one that waits for the processor would be running).
    bool WaitUntilIdle(std::chrono::milliseconds patience = 8000ms) const {
        const auto end = std::chrono::steady_clock::now() + patience;
        std::size_t frames = FramesDrawn();
        auto quietSince = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(25ms);
            const std::size_t now = FramesDrawn();
            if (now != frames || !Sleeping()) {
                frames = now;
                quietSince = std::chrono::steady_clock::now();
            } else if (frames > 0 && std::chrono::steady_clock::now() - quietSince >= 250ms) {
                return true;
            }
        }
        return false;
    }
    // The game's main thread is blocked (state S in /proc).
    bool Sleeping() const {
        const std::string stat = ReadFile("/proc/" + std::to_string(game) + "/stat");
        const auto close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
    }

    // Starts `argv` (the binary first) and waits for its first frame and its window.
    void Launch(const std::vector<std::string>& argv) {
        const Spawned s =
            Spawn(argv,
                  Environment({"WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANGUAGE", "XDG_CONFIG_HOME",
                               "XDG_CACHE_HOME", "GTK_THEME"},
                              {"DISPLAY=" + xvfb.Display(), "HOME=" + home.Path().string(),
                               "XDG_DATA_HOME=" + (home / "data").string(), "SDL_AUDIODRIVER=dummy",
                               "BRISVAN2_FRAME_LOG=" + FrameLogFile().string()}),
                  LogFile().string());
        ASSERT_NE(s.pid, 0) << s.error;
        game = s.pid;
        ASSERT_TRUE(WaitForText(LogFile(), "first frame on screen", 15000ms)) << Log();
        window = FindWindow(xvfb.Display(), "Brisvan 2");
        ASSERT_FALSE(window.empty()) << "no window titled Brisvan 2";
    }
    engine::Bitmap Shot() const { return Screenshot(xvfb.Display(), window); }
    // Takes pictures until one passes `ok` (the window may still be redrawing); the last one.
    engine::Bitmap ShotWhen(const std::function<bool(const engine::Bitmap&)>& ok,
                            std::chrono::milliseconds patience = 5000ms) const {
        engine::Bitmap shot;
        for (auto end = std::chrono::steady_clock::now() + patience;
             std::chrono::steady_clock::now() < end;) {
            shot = Shot();
            if (shot.width > 0 && ok(shot)) break;
            std::this_thread::sleep_for(50ms);
        }
        return shot;
    }

    Xvfb xvfb;
    testing_support::TempFolder home;
    pid_t game = 0;
    std::string window;
};

} // namespace app_testing
