// The page's localStorage as a storage of one text under a key. A browser may refuse it (storage
// off, private mode, the quota full): reads and writes then fail with the browser's reason.
#pragma once

#include <string>

#include "platform/common/TextStorage.h"

namespace platform {

TextStorage LocalStorageText(const std::string& key);

} // namespace platform
