// A UI text label, drawn in the game's font at `fontSize` reference pixels inside the element's
// rectangle.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
public:
    EnginePart Part() const override { return EnginePart::Text; }
    std::string text;
    float fontSize = 44;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    float lineSpacing = 1.2f; // of the font size, for texts that wrap
};

} // namespace engine
