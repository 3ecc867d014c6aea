// One document of text that a device service keeps somewhere other than a file of its own: an
// entry of the browser's storage, or a test's string. Both calls are synchronous.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/common/DurableFile.h"

namespace platform {

struct TextStorage {
    // Names the place in log lines ("localStorage brisvan2.prefs").
    std::string name;
    // Missing when nothing was kept yet; Failed (with the reason) when the storage refuses.
    std::function<FileText()> read;
    // False, with the reason in `error`, when the storage refuses (full, or off in private mode).
    std::function<bool(std::string_view text, std::string& error)> write;

    // Keeps `text` (damaged, or about to be replaced by a text that leaves some of it out) under a
    // name of its own with the time, and says that name; nothing, with `error` set, when it cannot.
    // Without it nothing is kept aside, so the text is never written over.
    std::function<std::optional<std::string>(std::string_view text, std::string& error)> keepAside;

    explicit operator bool() const { return read && write; }
};

} // namespace platform
