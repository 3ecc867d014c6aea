#include "tests/layers/IncludeRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <utility>
#include <string_view>

namespace layers {
namespace {

namespace fs = std::filesystem;

// A part of the tree and the parts it may include. Parts are path prefixes; the longest one that
// matches a file names its part.
struct Part {
    std::string_view prefix;
    std::vector<std::string_view> uses; // empty with `any`
    bool any = false;
};

// app -> content -> game -> utility -> engine <- platform; tools -> game.
const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = {
        {"engine", {"engine"}},
        {"platform", {"platform", "engine"}},
        {"utility", {"utility", "engine"}},
        {"game", {"game", "utility", "engine"}},
        {"content", {"content", "game", "utility", "engine"}},
        {"tools", {"tools/lib", "game", "utility", "engine"}},
        // The level tool's command line is a program of its own: its render command draws the
        // content's line art offscreen.
        {"tools/cli", {"tools", "content", "game", "utility", "engine", "platform/headless"}},
        {"tools/main.cpp", {"tools", "content", "game", "utility", "engine", "platform/headless"}},
        {"app", {"app", "content", "game", "utility", "engine", "platform"}},
        // The browser build's stand-in for a system library.
        {"web", {"web"}},
        {"tests", {}, true},
        {"bench", {}, true},
        {"fuzz", {}, true},
    };
    return parts;
}

// Headers of the window and the browser, which only the backends and app/ include.
struct SystemHeader {
    std::string_view prefix;
    std::vector<std::string_view> allowedIn;
};
const std::array<SystemHeader, 2> kSystemHeaders = {{
    {"SDL", {"platform", "app"}},
    {"emscripten", {"platform/web", "app"}},
}};

bool Under(std::string_view path, std::string_view prefix) {
    return path == prefix || (path.starts_with(prefix) && path.size() > prefix.size() && path[prefix.size()] == '/');
}

const Part* PartOf(std::string_view path) {
    const Part* best = nullptr;
    for (const Part& p : Parts())
        if (Under(path, p.prefix) && (!best || p.prefix.size() > best->prefix.size())) best = &p;
    return best;
}

bool Skipped(const fs::path& folder) {
    const std::string name = folder.filename().string();
    return name.starts_with('.') || name.starts_with("build") || name == "node_modules";
}

bool IsSource(const fs::path& file) {
    static const std::array<std::string_view, 6> kinds = {".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp"};
    const std::string ext = file.extension().string();
    return std::find(kinds.begin(), kinds.end(), ext) != kinds.end();
}

std::string Relative(const fs::path& path, const fs::path& root) {
    return path.lexically_normal().lexically_relative(root.lexically_normal()).generic_string();
}

// Where a quoted include lands: beside the file first, then from the root (the include path).
// Empty when it is neither (a generated or system header).
std::string Resolve(const fs::path& root, const fs::path& file, const std::string& include) {
    std::error_code ec;
    const fs::path beside = file.parent_path() / include;
    if (fs::is_regular_file(beside, ec)) return Relative(beside, root);
    if (fs::is_regular_file(root / include, ec)) return fs::path(include).lexically_normal().generic_string();
    return {};
}

// The bracket ('<' or '"') and the path of an #include directive; nothing for another line.
std::optional<std::pair<char, std::string>> IncludeOf(std::string_view line) {
    auto skipSpace = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipSpace();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpace();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    skipSpace();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    const char open = line.front();
    const auto close = line.find(open == '"' ? '"' : '>', 1);
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    return std::pair{open, std::string(line.substr(1, close - 1))};
}

void CheckFile(const fs::path& root, const fs::path& file, std::vector<Violation>& out) {
    const std::string from = Relative(file, root);
    const Part* part = PartOf(from);
    if (!part) {
        out.push_back({from, 0, {}, "the file is in no layer"});
        return;
    }
    if (part->any) return;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const auto directive = IncludeOf(text);
        if (!directive) continue;
        const std::string& include = directive->second;
        std::string target;
        if (directive->first == '"') {
            target = Resolve(root, file, include);
            if (target.empty()) continue;
        } else {
            for (const SystemHeader& h : kSystemHeaders) {
                if (!include.starts_with(h.prefix)) continue;
                if (std::none_of(h.allowedIn.begin(), h.allowedIn.end(),
                                 [&](std::string_view p) { return Under(from, p); }))
                    out.push_back({from, line, include, std::string(h.prefix) + " headers belong to the backends"});
            }
            // A project header through the angle brackets counts like a quoted one.
            if (!PartOf(include) || !fs::is_regular_file(root / include)) continue;
            target = include;
        }
        const Part* to = PartOf(target);
        if (!to) {
            out.push_back({from, line, include, "includes a file in no layer"});
            continue;
        }
        if (std::none_of(part->uses.begin(), part->uses.end(),
                         [&](std::string_view p) { return Under(target, p); }))
            out.push_back({from, line, include,
                           std::string(part->prefix) + " may not use " + std::string(to->prefix)});
    }
}

} // namespace

std::vector<Violation> CheckIncludes(const fs::path& root) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && Skipped(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Violation> out;
    for (const fs::path& f : files)
        CheckFile(root, f, out);
    return out;
}

std::string Describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": #include " + v.include + ": " + v.why;
}

} // namespace layers
