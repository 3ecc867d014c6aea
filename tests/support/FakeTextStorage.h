// A storage of one text held in memory, which can be told to refuse reads or writes as a browser
// does when its storage is off or full.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/common/TextStorage.h"

namespace testing_support {

struct FakeTextStorage {
    std::optional<std::string> text; // nothing: never written
    bool refuseReads = false;
    bool refuseWrites = false;
    bool refuseAside = false;
    int writes = 0; // successful ones
    // Texts kept aside, by the name each was kept under.
    std::map<std::string, std::string> aside;

    // The storage reads and writes this object, which must outlive it.
    platform::TextStorage Storage(std::string name = "the test's storage") {
        platform::TextStorage s;
        s.name = std::move(name);
        s.read = [this] {
            platform::FileText out;
            if (refuseReads) {
                out.status = platform::FileText::Status::Failed;
                out.error = "SecurityError: storage is off";
            } else if (text) {
                out.status = platform::FileText::Status::Read;
                out.text = *text;
            }
            return out;
        };
        s.write = [this](std::string_view t, std::string& error) {
            if (refuseWrites) {
                error = "QuotaExceededError: the quota has been exceeded";
                return false;
            }
            text = std::string(t);
            ++writes;
            return true;
        };
        s.keepAside = [this, base = s.name](std::string_view t, std::string& error) -> std::optional<std::string> {
            if (refuseAside || refuseWrites) {
                error = "QuotaExceededError: the quota has been exceeded";
                return std::nullopt;
            }
            std::string name = base + ".corrupt-" + std::to_string(aside.size() + 1);
            aside.emplace(name, std::string(t));
            return name;
        };
        return s;
    }
};

} // namespace testing_support
