/*
 * Owns one uniquely named directory for the object's lifetime and resolves the paths given to
 * Write and Read against it.
 */
#include "tests/support/TempFolder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brisvan-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overloads do not throw on a filesystem failure, which matters inside a
    // destructor.
    std::error_code ec;
    // Tests may leave a folder read-only; give it back so it can be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::filesystem::path& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so a later Read sees the text.
    std::ofstream(file, std::ios::binary) << text;
}

std::string TempFolder::Read(const std::filesystem::path& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testing_support
