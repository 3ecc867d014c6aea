/*
 * Reads small files whole and replaces them in steps that keep the old content until the new is on
 * storage. Reading checks kind and size before and after opening, and reports a missing file apart
 * from one that failed. Replacing goes through a temporary file, a sync, a close, a rename and a
 * sync of the folder, in that order; its open, sync, close and rename come from one table shared
 * by the process. The aside functions pick an unused name beside the file and either rename the
 * file to it or write a copy there by the same durable route.
 */
#include "platform/common/DurableFile.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Reads errno, so it has to be called before any other call that could overwrite it.
std::string LastError() {
    return std::error_code(errno, std::generic_category()).message();
}

// One write may take less than it was offered: if 4096 of 10000 bytes go, the next call starts at
// 4096 with 5904 left. An interrupted call is repeated from the same place, and empty text
// succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    // Eight digits, T, six digits and Z: 16 characters, well inside the buffer, and no colon in a
    // file name.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// Why a file of this kind and size is not read, or nothing when it may be.
std::optional<std::string> Unreadable(const struct stat& st, std::uint64_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "it is a pipe, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
    // This is the actual rule; the tests above it serve to give a more exact reason.
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return "it is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
}

FileText Failed(std::string error) {
    FileText out;
    out.status = FileText::Status::Failed;
    out.error = std::move(error);
    return out;
}

} // namespace

FileText ReadWholeFile(const fs::path& file, std::uint64_t maxBytes) {
    // Looked at before it is opened, since opening a pipe waits for a writer and opening a device
    // can do things; looked at again once open, in case it was swapped in between.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is itself a file, so nothing can exist below it.
        // The empty result has the status Missing.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Failed(LastError());
    }
    if (auto why = Unreadable(st, maxBytes)) return Failed(std::move(*why));
    // If a pipe was swapped in, O_NONBLOCK lets the open return without a writer; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Failed(LastError());
    }
    FileText out;
    // fstat describes the file actually opened, whatever the path names by now.
    if (::fstat(fd, &st) != 0) {
        out = Failed(LastError());
    } else if (auto why = Unreadable(st, maxBytes)) {
        out = Failed(std::move(*why));
    } else {
        out.status = FileText::Status::Read;
        out.text.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                // Assigning a fresh result also drops the text read so far, so a partial read is
                // not passed on.
                out = Failed(LastError());
                break;
            }
            out.text.append(buffer, static_cast<std::size_t>(n));
            // A file still growing while it is read is held to the same limit.
            if (out.text.size() > maxBytes) {
                out = Failed("it is larger than " + std::to_string(maxBytes) + " bytes");
                break;
            }
        }
    }
    ::close(fd);
    return out;
}

DurableFileCalls SystemFileCalls() {
    return {[](const char* path, int flags, unsigned mode) {
                return ::open(path, flags, static_cast<mode_t>(mode));
            },
            [](int fd) { return ::fsync(fd); }, [](int fd) { return ::close(fd); },
            [](const char* from, const char* to) { return ::rename(from, to); }};
}

// Handed out by reference, so a replaced call stays in force for later writes until it is put
// back.
DurableFileCalls& FileCallsForDurableWrites() {
    static DurableFileCalls calls = SystemFileCalls();
    return calls;
}

bool ReplaceFileDurably(const fs::path& file, std::string_view text, std::string& error) {
    // A bare name such as "prefs.json" has an empty parent; "." stands in, as the folder must be
    // created and later opened for its sync.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return false;
    }

    // The rename is atomic, so the real file is always whole; the folder's own sync makes the
    // rename itself survive a power cut.
    const DurableFileCalls& sys = FileCallsForDurableWrites();
    // Beside the target, so the rename stays within one folder; a rename cannot cross file
    // systems.
    const fs::path temp = file.string() + kDurableTempSuffix;
    const int fd = sys.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + LastError();
        return false;
    }
    // Null while all is well. Once it names a failed step, the later ones are skipped, apart from
    // the close, and the rename is not reached.
    const char* step = nullptr;
    if (!WriteAll(fd, text))
        step = "write";
    else if (sys.fsync(fd) != 0)
        step = "sync";
    // Taken before the close, which may change errno.
    std::string why = step ? LastError() : "";
    if (sys.close(fd) != 0 && !step) {
        step = "close";
        why = LastError();
    }
    if (!step && sys.rename(temp.c_str(), file.c_str()) != 0) {
        step = "rename over the old file";
        why = LastError();
    }
    if (step) {
        ::unlink(temp.c_str());
        error = temp.string() + ": " + step + " failed: " + why + "; " + file.string() + " is unchanged";
        return false;
    }

    const int dir = sys.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    const bool synced = dir >= 0 && sys.fsync(dir) == 0;
    // Also taken before the close. The new text is already in place here, yet the result is false,
    // so a caller that repeats failed writes will write it again.
    if (!synced) why = LastError();
    if (dir >= 0) sys.close(dir);
    if (!synced) {
        error = "written, but the folder " + folder.string() + " could not be synced (" + why + ")";
        return false;
    }
    return true;
}

namespace {

std::string FreeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    // exists follows links and denies a dangling one, hence the second test. Names run base,
    // base-1, base-2 until one is free.
    for (int n = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

} // namespace

std::optional<fs::path> MoveFileAside(const fs::path& file, std::string& error) {
    const std::string aside = FreeAsideName(file);
    if (::rename(file.c_str(), aside.c_str()) == 0) return fs::path(aside);
    error = LastError();
    return std::nullopt;
}

std::optional<fs::path> KeepTextAside(const fs::path& file, std::string_view text, std::string& error) {
    const fs::path aside = FreeAsideName(file);
    if (ReplaceFileDurably(aside, text, error)) return aside;
    return std::nullopt;
}

} // namespace platform
