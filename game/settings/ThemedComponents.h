// The eight themed elements. Each recolours one target on its own object towards the palette
// colour over the theme's UpdateDelay, and does nothing when that target is missing:
//   CameraColor       camera background   default colour, the palette's own alpha
//   ImageColor        UI image            default colour, the image keeps its alpha
//   ImageClearColor   UI image            clear colour, keeps its alpha
//   SpriteColor       sprite renderer     default colour, keeps its alpha
//   SpriteClearColor  sprite renderer     clear colour, keeps its alpha
//   TextColor         text label          default colour, keeps its alpha
//   TextClearColor    text label          clear colour, keeps its alpha
//   TextAlertColor    text label          alert colour, keeps its alpha
// Running animations on the target are not stopped first.
#pragma once

#include "game/settings/ThemeBase.h"

namespace Brisvan {

class CameraColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};
class ImageColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};
class ImageClearColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};
class SpriteColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};
class SpriteClearColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};
class TextColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};
class TextClearColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};
class TextAlertColor : public ThemeBase {
public:
    void OnUpdateTheme() override;
};

} // namespace Brisvan
