// Replays a draw list with WebGL: every command becomes tinted, textured triangles (the engine cuts
// nine-slices and fills into triangles), batched while the texture stays the same. Sprite uploads
// and text runs are kept while their sprite lives or their text is drawn.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/Sprite.h"

namespace platform {

class WebGlPainter {
public:
    // Needs the page's WebGL context current; false from Ready when the shaders did not build.
    WebGlPainter();
    ~WebGlPainter();
    WebGlPainter(const WebGlPainter&) = delete;
    WebGlPainter& operator=(const WebGlPainter&) = delete;

    bool Ready() const { return program_ != 0; }

    // Draws into the viewport (x, y from the drawable's top-left, in pixels) of a drawable of
    // `drawable` pixels; a clear fills the whole drawable, bands outside the viewport included.
    void Paint(const engine::DrawList& list, int drawableWidth, int drawableHeight, int x, int y, int width,
               int height);

    std::size_t CachedSprites() const { return sprites_.size(); }
    std::size_t CachedTexts() const { return texts_.size(); }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct SpriteEntry {
        std::weak_ptr<const engine::Sprite> sprite;
        const engine::Bitmap* bitmap = nullptr;
        GLuint texture = 0;
    };
    struct TextEntry {
        GLuint texture = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, bool, int, int>;

    GLuint SpriteTexture(const engine::SpriteRef& sprite);
    const TextEntry* TextRun(const engine::TextCommand& text);
    void DrawQuad(const engine::QuadCommand& quad);
    void DrawText(const engine::TextCommand& text);
    void Append(GLuint texture, engine::Color tint);
    void Flush();
    void Sweep();

    GLuint program_ = 0, buffer_ = 0, white_ = 0;
    GLint scaleUniform_ = -1;
    GLuint batchTexture_ = 0;
    std::vector<Vertex> batch_;
    std::vector<engine::MeshVertex> mesh_;
    std::map<std::uint64_t, SpriteEntry> sprites_;
    std::map<TextKey, TextEntry> texts_;
    std::uint64_t draw_ = 0;
};

} // namespace platform
