// The cost of drawing a frame: building the draw list from the scenes, and the software raster
// replaying it (what a desktop frame without a GPU pays, and what a headless screenshot pays).
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/raster/OffscreenRaster.h"

namespace {

using namespace engine;

// A board-sized scene: 49 tiles with a shared line sprite, and a UI of a dozen labels and images.
void BuildScene(Runtime& rt) {
    rt.SetScreenSize({540, 960});
    auto* camera = rt.CreateObject("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 6;
    auto bitmap = std::make_shared<Bitmap>(64, 64);
    for (int y = 28; y < 36; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap->Pixel(x, y)[0] = 255, bitmap->Pixel(x, y)[3] = 255;
    auto sprite = std::make_shared<Sprite>();
    sprite->bitmap = bitmap;
    sprite->pixelsPerUnit = 64;
    for (int i = 0; i < 49; ++i) {
        Object* tile = rt.CreateObject("Slot");
        tile->transform.localPosition = {static_cast<float>(i % 7 - 3), static_cast<float>(i / 7 - 3), 0};
        tile->transform.localEulerAngles = {0, 0, 90.0f * (i % 4)};
        tile->AddComponent<SpriteRenderer>()->sprite = sprite;
    }
    Object* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 6; ++i) {
        Object* button = rt.CreateObject("Button", canvas);
        auto* rect = button->AddComponent<RectTransform>();
        rect->anchoredPosition = {0, -600.0f + 200 * i};
        rect->sizeDelta = {600, 150};
        button->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f);
        Object* label = rt.CreateObject("Label", button);
        label->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        label->GetComponent<RectTransform>()->sizeDelta = {0, 0};
        label->AddComponent<Text>()->text = "Level " + std::to_string(i + 1);
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime rt;
    BuildScene(rt);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildDrawList(rt));
}
BENCHMARK(BM_BuildDrawList);

void BM_RasterFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime rt;
    BuildScene(rt);
    platform::OffscreenRaster raster;
    const DrawList list = BuildDrawList(rt);
    raster.Draw(list); // uploads and text runs are made once, as in a running game
    for (auto _ : state)
        raster.Draw(list);
}
BENCHMARK(BM_RasterFrame)->Unit(benchmark::kMillisecond);

} // namespace
