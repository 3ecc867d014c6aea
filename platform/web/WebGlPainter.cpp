/*
 * Turns draw commands into textured triangles and sends them to WebGL in as few draws as their
 * order allows. Paint sets the shared state, then walks the list: quads and texts find or upload a
 * texture, build their mesh in mesh_ and append it to batch_, which Flush draws when the texture
 * changes, before an upload or clear, and at the end. Uploading binds a texture, so a pending
 * batch must be flushed before it. Sweep closes each Paint by deleting textures whose sprite is
 * gone or whose text has long been unused.
 */
#include "platform/web/WebGlPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/services/Log.h"
#include "platform/web/BrowserText.h"

namespace platform {
namespace {

// Positions are pixels from the view's top-left with y downwards. In a view 1080 by 1920 the scale
// is 2/1080 and -2/1920, so (540, 1920) becomes 0 across and -1 up, the middle of the bottom edge.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 scale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position * scale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D image;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(image, vUv) * vColor;
}
)";

// Texts not drawn for this many frames give their texture back.
constexpr std::uint64_t kKeepTextDraws = 120;

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::Log::Error(std::string("Render: a WebGL shader did not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound, which the constructor relies on to fill the white texel straight
// afterwards.
GLuint NewTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // WebGL 1 samples textures of any size only without mipmaps and with edges clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Clamped first, because a value past 255 would not fit the byte: 0.5 gives 128, and 1.2 gives
// 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

} // namespace

WebGlPainter::WebGlPainter() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at linking, so they are set before it. Paint and Flush use the same
    // fixed numbers 0, 1 and 2.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glBindAttribLocation(program, 2, "color");
    glLinkProgram(program);
    // A shader attached to a program is only marked here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        engine::Log::Error("Render: the WebGL program did not link");
        glDeleteProgram(program);
        return;
    }
    // Set only after a successful link, because Ready reads it. After an early return the other
    // names stay 0, and the destructor skips them.
    program_ = program;
    scaleUniform_ = glGetUniformLocation(program_, "scale");
    glGenBuffers(1, &buffer_);
    // Plain fills sample one white texel, so every draw goes through the same program.
    white_ = NewTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

WebGlPainter::~WebGlPainter() {
    for (auto& [id, entry] : sprites_)
        glDeleteTextures(1, &entry.texture);
    for (auto& [key, entry] : texts_)
        glDeleteTextures(1, &entry.texture);
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

void WebGlPainter::Paint(const engine::DrawList& list, int drawableWidth, int drawableHeight, int x, int y,
                         int width, int height) {
    if (!Ready()) return;
    // WebGL counts y from the bottom. In a drawable 2532 high, a view 2000 high starting 100 from
    // the top has its lower edge at 432.
    glViewport(x, drawableHeight - y - height, width, height);
    glUseProgram(program_);
    glUniform2f(scaleUniform_, 2.0f / static_cast<float>(std::max(1, width)),
                -2.0f / static_cast<float>(std::max(1, height)));
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing at 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    (void)drawableWidth;
    for (const engine::DrawCommand& command : list.commands) {
        if (auto* clear = std::get_if<engine::ClearCommand>(&command)) {
            // What was batched before the clear must be drawn before it, or it would show on top
            // of the cleared picture.
            Flush();
            glClearColor(clear->color.r, clear->color.g, clear->color.b, 1); // the page itself is opaque
            glClear(GL_COLOR_BUFFER_BIT);
        } else if (auto* quad = std::get_if<engine::QuadCommand>(&command)) {
            DrawQuad(*quad);
        } else if (auto* text = std::get_if<engine::TextCommand>(&command)) {
            DrawText(*text);
        }
    }
    // The last batch is drawn before Sweep, which may delete textures.
    Flush();
    Sweep();
}

GLuint WebGlPainter::SpriteTexture(const engine::SpriteRef& sprite) {
    const engine::Bitmap* bitmap = sprite->bitmap.get();
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return 0;
    SpriteEntry& entry = sprites_[sprite->id];
    // The stored bitmap pointer is only compared, never read through. The same id with another
    // bitmap falls through and uploads into the texture it already has.
    if (entry.bitmap == bitmap) return entry.texture;
    // The upload binds this texture: what is batched so far must draw with its own first. (Drawn
    // after the upload, it would sample no texture at all and show as black blocks; pictures are
    // uploaded in a frame of their own after a resize, and an idle game draws no frame after it.)
    Flush();
    if (!entry.texture) entry.texture = NewTexture();
    entry.sprite = sprite;
    entry.bitmap = bitmap;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap->width, bitmap->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap->rgba.data());
    batchTexture_ = 0; // the binding moved: the next batch binds its texture again
    return entry.texture;
}

const WebGlPainter::TextEntry* WebGlPainter::TextRun(const engine::TextCommand& text) {
    // Whole pixels keep tiny differences in box width from making new runs: 200.7 and 200.2 both
    // give 200. The colour is not in the key, so one run serves each tint.
    const int wrap = std::max(0, static_cast<int>(std::floor(text.boxSize.x)));
    auto [it, added] = texts_.try_emplace(
        TextKey{text.text, text.pixelSize, text.bold, wrap, static_cast<int>(text.alignment)});
    TextEntry& entry = it->second;
    entry.lastUsed = draw_;
    // A run that came out with no width stays in the cache too, so it is not rendered again on
    // each draw. Asking for it also keeps it from being swept.
    if (!added) return entry.width > 0 ? &entry : nullptr;
    Flush(); // the run's upload binds its texture
    entry.texture = NewTexture();
    const BrowserTextRun run = RenderTextRun(text, entry.texture);
    batchTexture_ = 0;
    entry.width = run.width;
    entry.height = run.height;
    return entry.width > 0 ? &entry : nullptr;
}

void WebGlPainter::DrawQuad(const engine::QuadCommand& quad) {
    GLuint texture = white_;
    if (quad.sprite) {
        texture = SpriteTexture(quad.sprite);
        if (!texture) return; // a sprite that failed to upload is left out, not drawn as a block
    }
    // The scratch mesh is emptied, not remade, so its memory serves the next command.
    mesh_.clear();
    engine::AppendQuadMesh(quad, mesh_);
    Append(texture, quad.color);
}

void WebGlPainter::DrawText(const engine::TextCommand& text) {
    const TextEntry* run = TextRun(text);
    if (!run) return;
    mesh_.clear();
    engine::AppendTextMesh(text, run->width, run->height, mesh_);
    Append(run->texture, text.color);
}

void WebGlPainter::Append(GLuint texture, engine::Color tint) {
    if (mesh_.empty()) return;
    // Only neighbours are joined, which keeps later commands on top of earlier ones: textures A,
    // A, B, A make three draws, not two.
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    const std::uint8_t r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    for (const engine::MeshVertex& v : mesh_)
        batch_.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, r, g, b, a});
}

void WebGlPainter::Flush() {
    if (batch_.empty()) return;
    // Bound here each time, since uploads and new textures move the binding between batches.
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalized, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void WebGlPainter::Sweep() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.sprite.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in Paint number 10 goes at the end of number 130. The count is of
        // paints, not time, so a game that draws nothing keeps its runs.
        if (draw_ - it->second.lastUsed >= kKeepTextDraws) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // Counted up last, so a text used in this Paint has an age of 0 when the loop above looks at
    // it.
    ++draw_;
}

} // namespace platform
