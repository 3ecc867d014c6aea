// The table of hostile files: every input the game reads from a disk (its saved preferences and
// best scores, and the settings, string table, catalogue and first level it ships) tried with
// each kind of file a damaged disk, another program or a hand can leave in its place: bytes that
// are no UTF-8, a cut-off document, an empty file, 100,000 nested brackets, a file over its size
// limit, values of the wrong kind, negative numbers, a pipe, a link to /dev/zero, a file this user
// may not read, and a folder. Every case is one game, started, played to the first board and (when
// there is one) through a cleared level, so the saved data is written to. Each must end with the
// game on its play screen, a log line naming the file and what is wrong with it, every line valid
// UTF-8 and of a readable length, and the player's data as it was, kept aside, or (for values the
// game could read) replaced by the game's own next save. The browser's storage has its table in
// tests/web/storage.test.mjs.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/e2e/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using e2e::Game;

enum class Hostile {
    BadBytes,
    Truncated,
    Empty,
    DeepNesting,
    TooLarge,
    WrongTyped,
    Negative,
    Pipe,
    DevZero,
    Unreadable,
    Folder,
};

const char* Name(Hostile h) {
    switch (h) {
    case Hostile::BadBytes: return "BadBytes";
    case Hostile::Truncated: return "Truncated";
    case Hostile::Empty: return "Empty";
    case Hostile::DeepNesting: return "DeepNesting";
    case Hostile::TooLarge: return "TooLarge";
    case Hostile::WrongTyped: return "WrongTyped";
    case Hostile::Negative: return "Negative";
    case Hostile::Pipe: return "Pipe";
    case Hostile::DevZero: return "DevZero";
    case Hostile::Unreadable: return "Unreadable";
    default: return "Folder";
    }
}

// What the player's saved file is after the game, when the hostile file was one.
enum class Data {
    AsItWas,   // nothing written over it: the same bytes, or the same pipe, link or folder
    KeptAside, // its bytes, as they were, in "<file>.corrupt-<time>" beside it
    Replaced,  // read as it was (odd values read as none) and written over by the game's next save
};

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

// Root reads a file of mode 000 all the same. Without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH in
// this thread's effective set (the game reads on the thread that runs it) it is refused as anyone
// else would be; the capabilities come back at the end.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, saved_, sizeof reduced);
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutFileOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every string of the document turned into a number and every number, true or false into a
// string, in the same places.
nlohmann::json WrongTyped(const nlohmann::json& j) {
    if (j.is_object() || j.is_array()) {
        nlohmann::json out = j.is_object() ? nlohmann::json::object() : nlohmann::json::array();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (j.is_object())
                out[it.key()] = WrongTyped(it.value());
            else
                out.push_back(WrongTyped(it.value()));
        }
        return out;
    }
    if (j.is_string()) return j.get<std::string>().size();
    return j.dump();
}

// Every number of the document below zero: n as -n, and 0 as -1.
nlohmann::json Negative(const nlohmann::json& j) {
    if (j.is_object() || j.is_array()) {
        nlohmann::json out = j;
        for (auto& item : out) item = Negative(item);
        return out;
    }
    if (j.is_number_float()) return j.get<double>() == 0 ? -1.0 : -std::abs(j.get<double>());
    if (j.is_number()) return j.get<std::int64_t>() == 0 ? -1 : -std::abs(j.get<std::int64_t>());
    return j;
}

// Puts the hostile kind of file in place of `file`, made from the file as it was (`original`); the
// bytes written when it is a file.
std::string Put(const fs::path& file, const std::string& original, Hostile h) {
    fs::remove(file);
    std::string text;
    switch (h) {
    case Hostile::BadBytes:
        // A stray byte and a character cut off, where the parser stops and quotes what it read.
        text = "\xff\xe2\x82" + original;
        break;
    case Hostile::Truncated: text = original.substr(0, original.size() / 2); break;
    case Hostile::Empty: break;
    case Hostile::DeepNesting: {
        // Under the document's first key, so a reader that takes it keeps going down.
        const auto doc = nlohmann::json::parse(original);
        const std::string key = doc.empty() ? "k" : doc.begin().key();
        const std::string nested = std::string(100000, '[') + std::string(100000, ']');
        text = "{" + nlohmann::json(key).dump() + ": " + nested + "}";
        break;
    }
    case Hostile::TooLarge:
        // Well-formed, and read as it is without a limit; spaces after a JSON value are allowed.
        text = original + std::string(3u << 20, ' ');
        break;
    case Hostile::WrongTyped: text = WrongTyped(nlohmann::json::parse(original)).dump(2); break;
    case Hostile::Negative: text = Negative(nlohmann::json::parse(original)).dump(2); break;
    case Hostile::Pipe: EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0); return {};
    case Hostile::DevZero: fs::create_symlink("/dev/zero", file); return {};
    case Hostile::Folder: fs::create_directories(file / "inside"); return {};
    case Hostile::Unreadable: text = original; break;
    }
    std::ofstream(file, std::ios::binary) << text;
    if (h == Hostile::Unreadable) fs::permissions(file, fs::perms::none);
    return text;
}

// The player's files before the game starts: the music off, no level cleared on this device (so
// Start opens level 1, the one the level cases break) and a best score from another.
constexpr const char* kPrefs = "{\n  \"OPTION_MUSIC\": 0,\n  \"SAVED_LEVEL_CL\": 0\n}\n";
constexpr const char* kScores = "{\n  \"brisvan2.classic\": 2\n}\n";

struct Case {
    const char* path;   // under the data folder for prefs.json and leaderboard.json, else the resources'
    Hostile hostile;
    const char* logged; // a fragment of the line that names it; null when nothing is wrong to the game
    Data data = Data::AsItWas;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.path << ", " << Name(c.hostile);
}

bool InData(const Case& c) {
    return std::string_view(c.path).find('/') == std::string_view::npos;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.path;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + "_" + Name(info.param.hostile);
}

// The file in place of a saved one after the game: the same bytes, or the same kind of thing.
void ExpectAsItWas(const fs::path& file, Hostile h, const std::string& put) {
    std::error_code ec;
    const fs::file_status kind = fs::symlink_status(file, ec);
    switch (h) {
    case Hostile::Pipe: EXPECT_EQ(kind.type(), fs::file_type::fifo); return;
    case Hostile::DevZero: EXPECT_EQ(fs::read_symlink(file, ec), "/dev/zero"); return;
    case Hostile::Folder: EXPECT_TRUE(fs::is_directory(file / "inside")); return;
    default:
        ASSERT_EQ(kind.type(), fs::file_type::regular);
        EXPECT_TRUE(ReadBytes(file) == put) << "written over";
        if (h == Hostile::Unreadable) {
            EXPECT_EQ(kind.permissions() & fs::perms::all, fs::perms::none);
        }
    }
}

class HostileFiles : public testing::TestWithParam<Case> {};

TEST_P(HostileFiles, TheGamePlaysOnSaysWhatIsWrongAndKeepsThePlayersData) {
    const Case& c = GetParam();
    testing_support::TempFolder data;
    testing_support::TempFolder resources;
    for (const char* folder : {"LevelData", "Localization", "Settings"})
        fs::copy(fs::path(BRISVAN_SOURCE_DIR) / folder, resources / folder, fs::copy_options::recursive);
    data.Write("prefs.json", kPrefs);
    data.Write("leaderboard.json", kScores);
    const fs::path file = (InData(c) ? data.Path() : resources.Path()) / c.path;
    const std::string put = Put(file, ReadBytes(file), c.hostile);

    PipeWatch watch(file, std::chrono::seconds(20));
    nlohmann::json s;
    std::vector<std::string> lines;
    {
        WithoutFileOverride asAnyone;
        if (c.hostile == Hostile::Unreadable) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                GTEST_SKIP() << "this user reads a file of mode 000 all the same";
            }
        }
        std::unique_ptr<Game> started;
        ASSERT_NO_THROW(started = std::make_unique<Game>(data.Path(), e2e::GameOptions{resources.Path()}));
        Game& game = *started;
        ASSERT_TRUE(game.Run("wait 3.5\npress StartButton\nwait 1")) << game.Errors();
        ASSERT_NO_THROW(s = game.State()) << "the state is no valid JSON";
        // A board to play: cleared, so progress and the best score are saved.
        if (s["board"].is_object() && s["message"].is_null()) {
            ASSERT_TRUE(game.Run("solve\nwait 2.5")) << game.Errors();
            ASSERT_NO_THROW(s = game.State()) << "the state is no valid JSON";
            EXPECT_TRUE(s["cleared"]);
        }
        lines = game.Log().Lines();
    }
    EXPECT_FALSE(watch.Stuck()) << "the game blocked on the pipe";
    EXPECT_EQ(s["scene"], "PlayScene");
    const auto said = [&](std::string_view fragment) {
        for (const std::string& line : lines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    };
    if (c.logged) {
        EXPECT_TRUE(said(c.logged)) << "no line with: " << c.logged;
    } else {
        EXPECT_FALSE(said(c.path)) << "a line about a file the game could use";
    }
    // What the player is shown: a level that cannot be had is the load message over the play
    // screen; progress that cannot be saved is the save notice.
    if (std::string_view(c.path).starts_with("LevelData/") && c.logged) {
        EXPECT_EQ(s["message"]["text"], "Level 1 could not be loaded.");
    }
    if (std::string_view(c.path) == "prefs.json" && c.data == Data::AsItWas) {
        EXPECT_TRUE(said("SaveNotice: progress is not being saved; told the player"));
    }
    for (const std::string& line : lines) {
        EXPECT_NO_THROW((void)nlohmann::json(line).dump()) << "not UTF-8: " << line;
        EXPECT_LE(line.size(), 2000u) << "a line too long to read: " << line.substr(0, 300);
    }
    if (!InData(c)) return;

    switch (c.data) {
    case Data::AsItWas: ExpectAsItWas(file, c.hostile, put); break;
    case Data::KeptAside: {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(data.Path()))
            if (entry.path().filename().string().starts_with(std::string(c.path) + ".corrupt-"))
                kept.push_back(ReadBytes(entry.path()));
        ASSERT_EQ(kept.size(), 1u) << "kept aside once";
        EXPECT_TRUE(kept.front() == put) << "not kept as it was";
        EXPECT_TRUE(nlohmann::json::parse(ReadBytes(file), nullptr, false).is_object()) << "the new save";
        break;
    }
    case Data::Replaced:
        EXPECT_TRUE(nlohmann::json::parse(ReadBytes(file), nullptr, false).is_object()) << "the new save";
        break;
    }
}

using H = Hostile;
using D = Data;
const Case kCases[] = {
    {"prefs.json", H::BadBytes, "prefs.json cannot be parsed", D::KeptAside},
    {"prefs.json", H::Truncated, "prefs.json cannot be parsed", D::KeptAside},
    {"prefs.json", H::Empty, "prefs.json cannot be parsed", D::KeptAside},
    {"prefs.json", H::DeepNesting, "nested deeper than 64 levels", D::KeptAside},
    {"prefs.json", H::TooLarge, "larger than", D::AsItWas},
    {"prefs.json", H::WrongTyped, "SAVED_LEVEL_CL holds a string", D::KeptAside},
    {"prefs.json", H::Negative, "the saved Classic level is -1, read as 0", D::Replaced},
    {"prefs.json", H::Pipe, "pipe, not a regular file"},
    {"prefs.json", H::DevZero, "device, not a regular file"},
    {"prefs.json", H::Unreadable, "prefs.json cannot be read (Permission denied)"},
    {"prefs.json", H::Folder, "folder, not a file"},
    {"leaderboard.json", H::BadBytes, "leaderboard.json cannot be parsed", D::KeptAside},
    {"leaderboard.json", H::Truncated, "leaderboard.json cannot be parsed", D::KeptAside},
    {"leaderboard.json", H::Empty, "leaderboard.json cannot be parsed", D::KeptAside},
    {"leaderboard.json", H::DeepNesting, "nested deeper than 64 levels", D::KeptAside},
    {"leaderboard.json", H::TooLarge, "larger than"},
    {"leaderboard.json", H::WrongTyped, "brisvan2.classic holds \"2\"", D::KeptAside},
    {"leaderboard.json", H::Negative, nullptr, D::Replaced},
    {"leaderboard.json", H::Pipe, "pipe, not a regular file"},
    {"leaderboard.json", H::DevZero, "device, not a regular file"},
    {"leaderboard.json", H::Unreadable, "leaderboard.json cannot be read (Permission denied)"},
    {"leaderboard.json", H::Folder, "folder, not a file"},
    {"Settings/game.json", H::BadBytes, "Settings/game: document: "},
    {"Settings/game.json", H::Truncated, "Settings/game: document: "},
    {"Settings/game.json", H::Empty, "Settings/game: document: "},
    {"Settings/game.json", H::DeepNesting, "Settings/game: document: nested deeper than 64 levels"},
    {"Settings/game.json", H::TooLarge, "Settings/game.json: it is larger than"},
    {"Settings/game.json", H::WrongTyped, "Settings/game: "},
    {"Settings/game.json", H::Negative, "Settings/game: "},
    {"Settings/game.json", H::Pipe, "Settings/game.json: it is a pipe"},
    {"Settings/game.json", H::DevZero, "Settings/game.json: it is a device"},
    {"Settings/game.json", H::Unreadable, "Settings/game.json: Permission denied"},
    {"Settings/game.json", H::Folder, "Settings/game.json: it is a folder, not a file"},
    {"Localization/en.json", H::BadBytes, "Localization/en is not valid JSON"},
    {"Localization/en.json", H::Truncated, "Localization/en is not valid JSON"},
    {"Localization/en.json", H::Empty, "Localization/en is not valid JSON"},
    {"Localization/en.json", H::DeepNesting, "Localization/en is not valid JSON (nested deeper than 64 levels"},
    {"Localization/en.json", H::TooLarge, "Localization/en.json: it is larger than"},
    {"Localization/en.json", H::WrongTyped, "Localization/en: ignored keys whose value is no text"},
    {"Localization/en.json", H::Negative, nullptr}, // a string table holds no numbers
    {"Localization/en.json", H::Pipe, "Localization/en.json: it is a pipe"},
    {"Localization/en.json", H::DevZero, "Localization/en.json: it is a device"},
    {"Localization/en.json", H::Unreadable, "Localization/en.json: Permission denied"},
    {"Localization/en.json", H::Folder, "Localization/en.json: it is a folder, not a file"},
    {"LevelData/classicinfo.json", H::BadBytes, "LevelData/classicinfo unreadable: document: "},
    {"LevelData/classicinfo.json", H::Truncated, "LevelData/classicinfo unreadable: document: "},
    {"LevelData/classicinfo.json", H::Empty, "LevelData/classicinfo unreadable: document: "},
    {"LevelData/classicinfo.json", H::DeepNesting, "LevelData/classicinfo unreadable: document: nested deeper"},
    {"LevelData/classicinfo.json", H::TooLarge, "classicinfo.json: it is larger than"},
    {"LevelData/classicinfo.json", H::WrongTyped, "LevelData/classicinfo unreadable: items[0]."},
    {"LevelData/classicinfo.json", H::Negative, nullptr}, // "l" is kept, not used: a level's number is its place
    {"LevelData/classicinfo.json", H::Pipe, "classicinfo.json: it is a pipe"},
    {"LevelData/classicinfo.json", H::DevZero, "classicinfo.json: it is a device"},
    {"LevelData/classicinfo.json", H::Unreadable, "classicinfo.json: Permission denied"},
    {"LevelData/classicinfo.json", H::Folder, "classicinfo.json: it is a folder, not a file"},
    {"LevelData/Classic/1.json", H::BadBytes, "LevelData/Classic/1: document: "},
    {"LevelData/Classic/1.json", H::Truncated, "LevelData/Classic/1: document: "},
    {"LevelData/Classic/1.json", H::Empty, "LevelData/Classic/1: document: "},
    {"LevelData/Classic/1.json", H::DeepNesting, "LevelData/Classic/1: document: nested deeper than 64 levels"},
    {"LevelData/Classic/1.json", H::TooLarge, "Classic/1.json: it is larger than"},
    {"LevelData/Classic/1.json", H::WrongTyped, "LevelData/Classic/1: "},
    {"LevelData/Classic/1.json", H::Negative, "LevelData/Classic/1: h: -3 is outside 1 to 64"},
    {"LevelData/Classic/1.json", H::Pipe, "Classic/1.json: it is a pipe"},
    {"LevelData/Classic/1.json", H::DevZero, "Classic/1.json: it is a device"},
    {"LevelData/Classic/1.json", H::Unreadable, "Classic/1.json: Permission denied"},
    {"LevelData/Classic/1.json", H::Folder, "Classic/1.json: it is a folder, not a file"},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, testing::ValuesIn(kCases), CaseName);

} // namespace
