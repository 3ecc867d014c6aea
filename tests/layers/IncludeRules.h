// Reads every #include of a source tree against the layers' arrows: a layer may include itself and
// the layers below it, nothing else. Linking already follows the arrows; this catches a header of a
// higher layer included from a lower one, which the shared include root would let through.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file; // relative to the root, '/'-separated
    int line = 0;
    std::string include;
    std::string why;
};

// Every include of every source file under `root` that breaks the arrows, in file and line order.
// Folders named build*, node_modules and hidden ones are not read.
std::vector<Violation> CheckIncludes(const std::filesystem::path& root);

// "file:line: #include X: why"
std::string Describe(const Violation& v);

} // namespace layers
