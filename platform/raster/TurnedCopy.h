// A picture turned by any angle drawn straight into a 32-bit surface: the nearest texel of each
// pixel's centre, tinted and blended over what is there. SDL's software renderer makes a new
// surface, turns the whole picture into it and blends that for every such copy; a tile turning
// on the board costs several of those a frame.
#pragma once

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace platform {

struct TurnedPicture {
    const engine::Bitmap* bitmap = nullptr; // straight RGBA, top row first
    SDL_Rect source{};                      // its texels to draw
    SDL_FRect place{};                      // where they land before the turn, about its centre
    double degrees = 0;                     // clockwise on the surface
    bool flipVertical = false;              // the source's rows upside down before the turn
    SDL_Color tint{255, 255, 255, 255};     // multiplies every texel
};

// `origin`: the surface pixel the picture's coordinates start from; `clip`: the surface pixels
// it may change. Each pixel's colour depends on its place only, so a copy cut by a clip gives
// the very pixels it gives whole. False, drawing nothing, unless the surface has 8-bit channels
// in 4 bytes a pixel.
bool DrawTurned(SDL_Surface& target, const TurnedPicture& picture, SDL_Point origin, const SDL_Rect& clip);

} // namespace platform
