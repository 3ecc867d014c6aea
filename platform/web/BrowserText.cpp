/*
 * Draws a text run on one shared 2D canvas and uploads the result to a WebGL texture.
 * RenderTextRun turns the text command into plain numbers for the JavaScript, which breaks the
 * text into lines, sizes the canvas to fit them, paints them and writes the size back through a
 * pointer into the program's memory. The upload leaves that texture bound to TEXTURE_2D.
 */
#include "platform/web/BrowserText.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// One canvas for every run; the texture takes a copy. Lines break at spaces (and at "\n") where
// the next word would pass the wrap width; a word wider than the width keeps its own line.
// The JavaScript in EM_JS is not C++.
// clang-format off
EM_JS(int, brisvan2_text_run,
      (const char* textPtr, int pixelSize, int bold, int wrap, int align, unsigned texture, int* size), {
          const text = UTF8ToString(textPtr);
          const canvas = Module.textCanvas || (Module.textCanvas = document.createElement("canvas"));
          const ctx = canvas.getContext("2d");
          const font =
              (bold ? "700 " : "400 ") + pixelSize + "px NanumSquareRound, NanumBarunGothic, sans-serif";
          ctx.font = font;
          const lines = [];
          for (const paragraph of text.split("\n")) {
              let line = "";
              for (const word of paragraph.split(" ")) {
                  const tried = line ? line + " " + word : word;
                  // A line takes its first word unmeasured, and a wrap of 0 turns breaking off.
                  // With a wrap of 100, a second word that would bring the line to 120 pixels
                  // starts the next one.
                  if (wrap > 0 && line && ctx.measureText(tried).width > wrap) {
                      lines.push(line);
                      line = word;
                  } else {
                      line = tried;
                  }
              }
              // Pushed even when empty, so a blank paragraph takes up a line's height and `lines`
              // has at least one entry for the maximum width below.
              lines.push(line);
          }
          const metrics = ctx.measureText("Hg가");
          const ascent = Math.ceil(metrics.fontBoundingBoxAscent || pixelSize * 0.8);
          const descent = Math.ceil(metrics.fontBoundingBoxDescent || pixelSize * 0.2);
          const lineHeight = ascent + descent;
          const widths = lines.map(l => Math.ceil(ctx.measureText(l).width));
          const width = Math.max(1, Math.max(... widths));
          const height = Math.max(1, lineHeight * lines.length);
          canvas.width = width;
          canvas.height = height;
          ctx.font = font; // resizing the canvas forgets it
          ctx.fillStyle = "white";
          ctx.textBaseline = "alphabetic";
          lines.forEach((line, i) => {
              const x = align == 0 ? 0 : align == 2 ? width - widths[i] : Math.round((width - widths[i]) / 2);
              ctx.fillText(line, x, i * lineHeight + ascent);
          });
          GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
          GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, canvas);
          HEAP32[size >> 2] = width;
          HEAP32[(size >> 2) + 1] = height;
          return 1;
      });
// clang-format on

} // namespace

BrowserTextRun RenderTextRun(const engine::TextCommand& text, unsigned texture) {
    // Rounded down, so 99.7 wraps at 99; a box narrower than one pixel gives 0, which means no
    // wrapping.
    const int wrap = std::max(0, static_cast<int>(std::floor(text.boxSize.x)));
    // These codes must agree with the script's x calculation: 0 left, 2 right, anything else
    // centred.
    const int align = text.alignment == engine::TextAlign::Left    ? 0
                      : text.alignment == engine::TextAlign::Right ? 2
                                                                   : 1;
    int size[2] = {0, 0};
    if (!brisvan2_text_run(text.text.c_str(), text.pixelSize, text.bold ? 1 : 0, wrap, align, texture, size))
        return {};
    return {size[0], size[1]};
}

} // namespace platform
