// Cost of one frame of a busy card table: 60 card sprites (196 × 288 at scale 0.78) with running
// actions, updated and drawn by the software renderer into the headless surface, against the update
// alone (what a simulation pays per frame when it takes no screenshot).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "framework/headless_runner.h"

namespace {

// Every card's actions repeat forever and end each cycle where they began, so the table carries
// the same load however many frames the benchmark decides to run. The scene is built once, at
// launch, and nothing is added to it or removed from it later.
class TableApp : public fw::Application {
  public:
    bool didFinishLaunching() override {
        fw::Director* d = fw::Director::getInstance();
        d->setView(fw::View::create("bench"));
        // The half-size surface has the same 9:16 shape as this design size, so fitting the scene
        // exactly to either surface does not distort it.
        d->getView()->setDesignResolutionSize(1080, 1920, fw::ResolutionPolicy::ExactFit);
        d->runWithScene(buildTable());
        return true;
    }

  private:
    // One texture holds both pictures side by side: the face at x 0 to 195 and the shadow at x 196
    // to 391. The rectangles given to createWithTexture in buildTable must match this layout.
    static fw::Texture* cardSheet() {
        // A card-sized face with a border, like the sheet's cells.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 392, 288, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 230, 210, 255));
        // Leaves 8 pixels of the first fill showing on each side: 196 - 16 = 180 wide and 288 - 16
        // = 272 high.
        SDL_Rect inner{8, 8, 180, 272};
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        SDL_Rect shadow{196, 0, 196, 288};
        // SDL_FillRect writes pixels without blending, so this replaces the opaque fill below it
        // and the cell really holds alpha 120.
        SDL_FillRect(s, &shadow, SDL_MapRGBA(s->format, 0, 0, 0, 120));
        return fw::Texture::createFromSurface(s);
    }

    static fw::Scene* buildTable() {
        fw::Scene* scene = fw::Scene::create();
        fw::DrawNode* felt = fw::DrawNode::create();
        felt->drawSolidRect({0, 0}, {1080, 1920}, {0.1f, 0.4f, 0.2f, 1});
        scene->addChild(felt);
        fw::Texture* sheet = cardSheet();
        fw::Node* layer = fw::Sprite::create();
        scene->addChild(layer, 1);
        for (int i = 0; i < 60; ++i) {
            fw::Sprite* card = fw::Sprite::create();
            // Eight columns, 120 apart, in rows 190 apart. Card 59 is in column 3 of row 7, at
            // (460, 1630). A scaled card is about 153 × 225, so neighbours overlap and pixels are
            // drawn more than once.
            card->setPosition(100.0f + static_cast<float>(i % 8) * 120.0f,
                              300.0f + static_cast<float>(i / 8) * 190.0f);
            card->setScale(0.78f);
            layer->addChild(card, i, i);
            // Shade and face are children of the card, which has no texture of its own, so one set
            // of actions moves both and 60 cards make 120 textured sprites.
            fw::Sprite* shade = fw::Sprite::createWithTexture(sheet, {196, 0, 196, 288});
            shade->setOpacity(150);
            card->addChild(shade);
            card->addChild(fw::Sprite::createWithTexture(sheet, {0, 0, 196, 288}));
            float dx = (i % 2 ? 40.0f : -40.0f);
            // The second move and rotation undo the first, so cards do not drift off the table. A
            // cycle lasts 0.4 + 0.15 + 0.15 + 0.4 + 0.1 = 1.2 seconds.
            card->runAction(fw::RepeatForever::create(fw::Sequence::create(
                {fw::Spawn::create({fw::MoveBy::create(0.4f, {dx, 30}), fw::RotateBy::create(0.4f, 12)}),
                 fw::OrbitCamera::create(0.15f, 0, 90), fw::OrbitCamera::create(0.15f, 270, 90),
                 fw::Spawn::create({fw::MoveBy::create(0.4f, {-dx, -30}), fw::RotateBy::create(0.4f, -12)}),
                 fw::DelayTime::create(0.1f)})));
        }
        return scene;
    }
};

struct Table {
    // Must stay declared before the runner: members are destroyed in reverse order, so the runner
    // goes while the application it was given still exists.
    TableApp app;
    std::unique_ptr<fw::HeadlessRunner> runner;
    explicit Table(int surfaceWidth = 1080, int surfaceHeight = 1920) {
        fw::HeadlessOptions options;
        options.surfaceWidth = surfaceWidth;
        options.surfaceHeight = surfaceHeight;
        runner = std::make_unique<fw::HeadlessRunner>(app, options);
        runner->launch();
        runner->stepFrames(2);
        runner->capture();  // upload textures outside the measured loop
    }
};

void BM_FrameUpdateAndRender(benchmark::State& state) {
    Table t;
    for (auto _ : state) {
        t.runner->stepFrames(1);
        t.runner->capture();
    }
}

// The same frame drawn into a half-size surface (540 × 960), as flow tests may choose.
void BM_FrameUpdateAndRenderHalfSize(benchmark::State& state) {
    // Half the size in each direction means a quarter of the pixels: 518,400 instead of 2,073,600.
    // The update costs the same, so the gain is not fourfold.
    Table t(540, 960);
    for (auto _ : state) {
        t.runner->stepFrames(1);
        t.runner->capture();
    }
}

void BM_FrameUpdateOnly(benchmark::State& state) {
    Table t;
    for (auto _ : state) t.runner->stepFrames(1);
}

// Keeps the medians of the repetitions to print their ratio at the end.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    // Keyed by the bare function name, without the repetition suffix of the full name, so that
    // main can look results up. The values are in the unit each benchmark is registered with.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

// The median exists only because of the repetitions, and main prints it as microseconds: the unit
// here and the printed text must change together.
BENCHMARK(BM_FrameUpdateAndRender)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameUpdateAndRenderHalfSize)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // The final 0 keeps a driver already set in the environment. Both calls must come before the
    // benchmarks run, as they launch the application.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark left out by a filter has no entry; the lookup then inserts 0, and the checks
    // below skip its line instead of dividing by zero.
    double full = reporter.medians["BM_FrameUpdateAndRender"];
    double half = reporter.medians["BM_FrameUpdateAndRenderHalfSize"];
    double update = reporter.medians["BM_FrameUpdateOnly"];
    if (full > 0 && update > 0)
        std::printf(
            "median frame (update + software render, 1080 x 1920): %.1f us; update only: %.2f us; ratio "
            "%.0f\n",
            full, update, full / update);
    if (half > 0 && update > 0)
        std::printf("median frame into a 540 x 960 surface: %.1f us; ratio to update only %.0f\n", half,
                    half / update);
    return 0;
}
