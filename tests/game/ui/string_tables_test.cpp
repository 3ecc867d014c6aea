// The message boxes' and the share toasts' own texts exist in both shipped string tables, each in
// its own language.
#include <gtest/gtest.h>

#include "content/ui/MessageBoxTemplates.h"
#include "engine/services/Localization.h"
#include "game/ui/OptionController.h"
#include "platform/common/FolderResources.h"

namespace {

TEST(MessageStringTablesTest, EveryKeyHasAnEnglishAndAKoreanText) {
    platform::FolderResources resources(BRISVAN_SOURCE_DIR);
    const engine::Localization en(&resources, std::string("en"));
    const engine::Localization ko(&resources, std::string("ko"));
    for (const char* key :
         {Brisvan::kOkKey, Brisvan::kCancelKey, Brisvan::MessageController::kNoResponseKey,
          Brisvan::OptionController::kShareCopiedKey, Brisvan::OptionController::kShareFailedKey}) {
        SCOPED_TRACE(key);
        EXPECT_NE(en.Get(key), key);
        EXPECT_NE(ko.Get(key), key);
        EXPECT_NE(ko.Get(key), en.Get(key)); // not an English text copied over
    }
}

} // namespace
