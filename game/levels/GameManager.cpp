/*
 * Answers which mode is in play and whether a page reload may go back to its level, and hands the
 * level on screen to a listener if one is set.
 */
#include "game/levels/GameManager.h"

#include "engine/services/Log.h"
#include "game/levels/LevelSequence.h"

namespace Brisvan {

GameMode GameManager::CurrentMode() {
    const GameManager* game = Instance();
    return game ? game->SelectedMode : GameMode::None;
}

std::optional<int> GameManager::ResumeLevel(int saved, int count) const {
    if (!resumeText || resumeText->empty()) return std::nullopt;
    const std::optional<int> level = LevelSequence::ResumeLevel(*resumeText, saved, count);
    if (!level) {
        constexpr std::size_t kShown = 40; // whatever the storage held, not all of it, on one line
        std::string shown = resumeText->substr(0, kShown);
        // A control character such as a line break becomes '?', so the kept text can't split the
        // log line. The unsigned cast keeps bytes from 0x80 up, as in UTF-8 letters, from counting
        // as negative.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        engine::Log::Warning("Resume: kept level \"" + shown + "\" is not an open level (" +
                             std::to_string(LevelSequence::FurthestOpen(saved, count)) +
                             " open): the title shows");
    }
    return level;
}

void GameManager::TellPlayingLevel(std::optional<int> level) const {
    if (playingLevel) playingLevel(level);
}

void GameManager::Initialize() {
    engine::Log::Debug("Initialize GameManager...");
}

} // namespace Brisvan
