// Whole rounds in the real window, played by the scripted player of bench/table/table_player.h: the
// menu, the table's entry, every turn with its effects and popups, the result, the advertisement
// screen (answered at once) and the next table, until PF_ROUNDS rounds are over. Run it under the
// frame probe (bench/window/table-measure does) to time every frame and read the peak memory; it
// writes to stderr when each screen comes up and the memory held after each round, so that a slow
// frame can be named by what it did.
//
//   table_window [DATA_DIR]        PF_ROUNDS (default 3), PF_SPEED (the game speed option, 0..3)
//
// PF_SAVE_IN_MEMORY=1 keeps the profile's saves in memory, to tell their share (the file written and
// flushed at a round's end) of a slow frame.
//
// PF_REST=seconds: the first time the table waits for the person's card, the player waits that long
// and the program writes the CPU it used meanwhile (share of a core) and the presents it made;
// PF_REST_SETTLE=seconds leaves out the first seconds of the rest (the pictures decoded ahead for
// the table's later effects, and under OpenGL their copies to the GPU, are done while it waits);
// with PF_REST_ONLY=1 the program ends there (bench/window/rest-measure).
//
// PF_RENDERER=opengl|software forces a renderer, as it does for the game.
//
// The player's touches go through SDL's event queue as mouse clicks, the way a person's do. Two SDL
// calls are wrapped for that (this program's own definitions come before the library's): the event
// poll, where the player looks at the screen when the queue is empty, and the rest's wait, which is
// cut to 50 ms so that the player gets to look while the table rests; and the present, counted.

#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/director.h"
#include "framework/texture_cache.h"
#include "framework/view.h"
#include "framework/windowed_runner.h"
#include "host/desktop_channel.h"
#include "host/desktop_services.h"
#include "host/window_settings.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "shell/scene_navigation.h"
#include "table_player.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point g_start = Clock::now();
bool g_playing = false;
int g_roundsWanted = 3;
bool g_saveInMemory = false;
bool g_restOnly = false;  // PF_REST_ONLY
int g_speed = -1;         // the game speed option to play at; -1 keeps the profile's
int g_roundsDone = 0;
int g_lastCount = -1;
double g_lastTouch = 0;
const void* g_lastScreen = nullptr;
double since() {
    return std::chrono::duration<double>(Clock::now() - g_start).count();
}

double g_restSeconds = 0;  // PF_REST
double g_restFrom = -1;    // when the measured rest began; -1 before, -2 once measured
double g_restSettle = 0;   // PF_REST_SETTLE
double g_restCpu = 0;
long g_presents = 0;
long g_restPresents = 0;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The table waits for the person's card: true while the player holds back to measure the rest.
bool resting() {
    if (g_restSeconds <= 0 || g_restFrom == -2) return false;
    auto* table = dynamic_cast<CSceneGame*>(FindMainLayer());
    if (g_restFrom < 0) {
        if (!table || table->state != CVexoLayer::kStateInput || table->cardNode->compactHand ||
            tableflow::TopPopup(table))
            return false;
        g_restFrom = since() + g_restSettle;
        g_restCpu = -1;
        return true;
    }
    if (since() < g_restFrom) return true;
    if (g_restCpu < 0) {
        g_restFrom = since();
        g_restCpu = cpuSeconds();
        g_restPresents = g_presents;
        return true;
    }
    const double span = since() - g_restFrom;
    if (span < g_restSeconds) return true;
    std::fprintf(stderr, "table_window: rest %.1fs: cpu %.1f%% of a core, %ld presents\n", span,
                 100.0 * (cpuSeconds() - g_restCpu) / span, g_presents - g_restPresents);
    g_restFrom = -2;
    if (g_restOnly) {
        g_playing = false;
        fw::Director::getInstance()->end();
    }
    return false;
}

double residentMiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return static_cast<double>(kib) / 1024.0;
}

// What the texture cache holds: decoded pixels, and the software renderer's resampled pictures.
std::pair<double, double> cacheMiB() {
    fw::TextureCache* cache = fw::Director::getInstance()->getTextureCache();
    size_t pixels = 0, resampled = 0;
    for (const std::string& key : cache->cachedKeys()) {
        fw::Texture* t = cache->getTextureForKey(key);
        if (!t) continue;
        if (t->isDecoded() && t->surface())
            pixels += static_cast<size_t>(t->surface()->pitch) * static_cast<size_t>(t->surface()->h);
        resampled += t->resampled().bytes();
    }
    return {static_cast<double>(pixels) / 1048576.0, static_cast<double>(resampled) / 1048576.0};
}

void pushClick(float x, float y) {
    fw::View* view = fw::Director::getInstance()->getView();
    if (!view) return;
    const fw::Size frame = view->getFrameSize();
    const fw::Size design = fw::Director::getInstance()->getWinSize();
    const auto wx = static_cast<Sint32>(x * frame.width / design.width);
    const auto wy = static_cast<Sint32>((design.height - y) * frame.height / design.height);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
        SDL_PushEvent(&e);
    }
}

// One look at the screen, between two drains of the event queue.
void look() {
    if (!g_playing) return;
    CVexoLayer* main = FindMainLayer();
    if (main != g_lastScreen) {
        g_lastScreen = main;
        std::fprintf(stderr, "table_window: %.3fs %s\n", since(),
                     main ? typeid(*main).name() : "(no screen)");
    }
    AppManager* profile = AppManager::GetInstance();
    // Set on every look: the profile loaded at launch brings its own.
    if (g_speed >= 0) profile->m_iGameSpeed = g_speed;
    if (g_saveInMemory) profile->saveTarget = AppManager::SaveTarget::Memory;
    const int count = profile->m_iTotalGames + profile->m_iNagari;
    if (g_lastCount < 0) g_lastCount = count;
    if (count != g_lastCount) {
        g_lastCount = count;
        ++g_roundsDone;
        const auto [pixels, resampled] = cacheMiB();
        std::fprintf(
            stderr,
            "table_window: %.3fs round %d over, resident %.1f MiB (pictures %.1f MiB, resampled %.1f MiB)\n",
            since(), g_roundsDone, residentMiB(), pixels, resampled);
        if (g_roundsDone >= g_roundsWanted) {
            g_playing = false;
            fw::Director::getInstance()->end();
            return;
        }
    }
    if (resting()) return;
    // A person's pace: one touch at most every 0.1 s.
    if (since() - g_lastTouch < 0.1) return;
    tableplayer::Act([](float x, float y) {
        g_lastTouch = since();
        pushClick(x, y);
    });
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
    static auto fn = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    static bool draining = false;
    if (!draining) look();
    const int r = fn(event);
    draining = r != 0;
    return r;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto fn = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    ++g_presents;
    fn(renderer);
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static auto fn = real<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    return fn(event, g_playing && (timeout < 0 || timeout > 50) ? 50 : timeout);
}

}  // extern "C"

int main(int argc, char** argv) {
    if (const char* r = std::getenv("PF_ROUNDS")) g_roundsWanted = std::max(1, std::atoi(r));
    if (const char* s = std::getenv("PF_SPEED")) g_speed = std::atoi(s);
    if (const char* r = std::getenv("PF_REST")) g_restSeconds = std::atof(r);
    if (const char* r = std::getenv("PF_REST_SETTLE")) g_restSettle = std::max(0.0, std::atof(r));
    g_saveInMemory = std::getenv("PF_SAVE_IN_MEMORY") != nullptr;
    g_restOnly = std::getenv("PF_REST_ONLY") != nullptr;
    const std::string dataDir =
        argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "pf-table-window").string();
    std::filesystem::create_directories(dataDir);
    VexoUtil::SetWritablePath(dataDir);

    DesktopServicesConfig config;
    config.instantAds = true;
    HostBridge::Install(MakeDesktopChannel(std::make_shared<DesktopServices>(config)));
    int code = 0;
    {
        GameApplication app;
        fw::WindowOptions window;
        window.writableDir = dataDir;
        ApplyWindowEnvironment(window);
        g_playing = true;
        code = fw::RunWindowed(app, window);
    }
    HostBridge::Install(nullptr);
    std::fprintf(stderr, "table_window: %d rounds played, exit %d\n", g_roundsDone, code);
    return g_roundsDone >= g_roundsWanted || (g_restOnly && g_restFrom == -2) ? 0 : 1;
}
