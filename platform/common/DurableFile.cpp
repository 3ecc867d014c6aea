#include "platform/common/DurableFile.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string LastError() {
    return std::error_code(errno, std::generic_category()).message();
}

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
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

} // namespace

FileText ReadWholeFile(const fs::path& file) {
    FileText out;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.status = FileText::Status::Failed;
        out.error = LastError();
        return out;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            out.status = FileText::Status::Failed;
            out.error = LastError();
            out.text.clear();
            ::close(fd);
            return out;
        }
        out.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.status = FileText::Status::Read;
    return out;
}

bool ReplaceFileDurably(const fs::path& file, std::string_view text, std::string& error) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return false;
    }

    // The rename is atomic, so the real file is always whole; the folder's own sync makes the
    // rename itself survive a power cut.
    const fs::path temp = file.string() + kDurableTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + LastError();
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, text))
        step = "write";
    else if (::fsync(fd) != 0)
        step = "sync";
    std::string why = step ? LastError() : "";
    if (::close(fd) != 0 && !step) {
        step = "close";
        why = LastError();
    }
    if (!step && ::rename(temp.c_str(), file.c_str()) != 0) {
        step = "rename over the old file";
        why = LastError();
    }
    if (step) {
        ::unlink(temp.c_str());
        error = temp.string() + ": " + step + " failed: " + why + "; " + file.string() + " is unchanged";
        return false;
    }

    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (!synced) why = LastError();
    if (dir >= 0) ::close(dir);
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
