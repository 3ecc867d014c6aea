// Hostile files where the game reads its saved data and its resources: bytes that are no UTF-8,
// a pipe, a link to /dev/zero, a folder and an oversized file in a file's place. Each is one log
// line naming it; the game starts, plays on, and its state is valid JSON.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/e2e/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Game;

enum class Hostile { BadBytes, Pipe, DevZero, Folder, TooLarge };

const char* Name(Hostile h) {
    switch (h) {
    case Hostile::BadBytes: return "bad bytes";
    case Hostile::Pipe: return "pipe";
    case Hostile::DevZero: return "link to /dev/zero";
    case Hostile::Folder: return "folder";
    default: return "too large";
    }
}

// Frees a reader stuck opening or reading the pipe once the deadline has passed, so a game that
// blocks on it fails the test instead of hanging it.
class PipeWatch {
public:
    PipeWatch(fs::path pipe, std::chrono::seconds deadline)
        : thread_([this, pipe = std::move(pipe), deadline] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, deadline, [this] { return finished_; })) return;
              stuck_ = true;
              while (!done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; })) {
                  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) ::close(fd); // the reader sees the end of the file
              }
          }) {}
    ~PipeWatch() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    bool Stuck() {
        std::lock_guard lock(mutex_);
        return stuck_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool stuck_ = false;
    std::thread thread_;
};

void Put(const fs::path& file, Hostile h) {
    std::string original;
    {
        std::ifstream in(file, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(file);
    switch (h) {
    case Hostile::BadBytes:
        // A stray byte and a character cut off, where the parser stops and quotes what it read.
        std::ofstream(file, std::ios::binary) << "\xff\xe2\x82" << (original.empty() ? "{}" : original);
        break;
    case Hostile::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
    case Hostile::DevZero: fs::create_symlink("/dev/zero", file); break;
    case Hostile::Folder: fs::create_directories(file / "inside"); break;
    case Hostile::TooLarge: {
        // Well-formed, and read as it is without a limit; spaces after a JSON value are allowed.
        std::ofstream out(file, std::ios::binary);
        out << (original.empty() ? R"({"PAD": 1})" : original) << std::string(3u << 20, ' ');
        break;
    }
    }
}

struct Case {
    bool resource; // in the resource folder, else in the data folder
    const char* path;
    Hostile hostile;
    const char* logged; // a fragment of the line that names it
};

// One start of the game with the hostile file in place, to the play screen.
void Play(const Case& c) {
    testing_support::TempFolder data;
    testing_support::TempFolder resources;
    for (const char* folder : {"LevelData", "Localization", "Settings"})
        fs::copy(fs::path(BRISVAN_SOURCE_DIR) / folder, resources / folder, fs::copy_options::recursive);
    const fs::path file = (c.resource ? resources.Path() : data.Path()) / c.path;
    Put(file, c.hostile);

    PipeWatch watch(file, std::chrono::seconds(20));
    std::unique_ptr<Game> started;
    ASSERT_NO_THROW(started = std::make_unique<Game>(data.Path(), e2e::GameOptions{resources.Path()}));
    Game& game = *started;
    ASSERT_TRUE(game.Run("wait 3.5\npress StartButton\nwait 1")) << game.Errors();
    nlohmann::json s;
    ASSERT_NO_THROW(s = game.State()) << "the state is no valid JSON";
    EXPECT_FALSE(watch.Stuck()) << "the game blocked on the pipe";
    EXPECT_EQ(s["scene"], "PlayScene");
    EXPECT_TRUE(game.Log().Contains(c.logged)) << "no line with: " << c.logged;
    for (const std::string& line : game.Log().Lines())
        EXPECT_NO_THROW((void)nlohmann::json(line).dump()) << "not UTF-8: " << line;
}

TEST(HostileFiles, SavedDataAndResourcesAreLoggedAndTheGamePlaysOn) {
    const Case cases[] = {
        {false, "prefs.json", Hostile::BadBytes, "prefs.json cannot be parsed"},
        {false, "prefs.json", Hostile::Pipe, "pipe, not a regular file"},
        {false, "prefs.json", Hostile::DevZero, "device, not a regular file"},
        {false, "prefs.json", Hostile::Folder, "folder, not a file"},
        {false, "prefs.json", Hostile::TooLarge, "larger than"},
        {false, "leaderboard.json", Hostile::BadBytes, "leaderboard.json cannot be parsed"},
        {false, "leaderboard.json", Hostile::Pipe, "pipe, not a regular file"},
        {false, "leaderboard.json", Hostile::DevZero, "device, not a regular file"},
        {false, "leaderboard.json", Hostile::Folder, "folder, not a file"},
        {false, "leaderboard.json", Hostile::TooLarge, "larger than"},
        {true, "Settings/game.json", Hostile::BadBytes, "Settings/game: document: "},
        {true, "Settings/game.json", Hostile::Pipe, "Settings/game.json: it is a pipe"},
        {true, "Settings/game.json", Hostile::DevZero, "Settings/game.json: it is a device"},
        {true, "Settings/game.json", Hostile::Folder, "no Settings/game"},
        {true, "Settings/game.json", Hostile::TooLarge, "Settings/game.json: it is larger than"},
        {true, "Localization/en.json", Hostile::BadBytes, "Localization/en is not valid JSON"},
        {true, "Localization/en.json", Hostile::Pipe, "Localization/en.json: it is a pipe"},
        {true, "Localization/en.json", Hostile::DevZero, "Localization/en.json: it is a device"},
        {true, "Localization/en.json", Hostile::Folder, "no table Localization/en"},
        {true, "Localization/en.json", Hostile::TooLarge, "Localization/en.json: it is larger than"},
        {true, "LevelData/classicinfo.json", Hostile::BadBytes, "LevelData/classicinfo unreadable: document: "},
        {true, "LevelData/classicinfo.json", Hostile::Pipe, "classicinfo.json: it is a pipe"},
        {true, "LevelData/classicinfo.json", Hostile::DevZero, "classicinfo.json: it is a device"},
        {true, "LevelData/classicinfo.json", Hostile::Folder, "LevelData/classicinfo unreadable"},
        {true, "LevelData/classicinfo.json", Hostile::TooLarge, "classicinfo.json: it is larger than"},
        {true, "LevelData/Classic/1.json", Hostile::BadBytes, "LevelData/Classic/1: document: "},
        {true, "LevelData/Classic/1.json", Hostile::Pipe, "Classic/1.json: it is a pipe"},
        {true, "LevelData/Classic/1.json", Hostile::DevZero, "Classic/1.json: it is a device"},
        {true, "LevelData/Classic/1.json", Hostile::TooLarge, "Classic/1.json: it is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + ", " + Name(c.hostile));
        Play(c);
    }
}

} // namespace
