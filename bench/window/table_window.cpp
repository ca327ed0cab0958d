// Whole rounds in the real window, played by the scripted player of bench/table/table_player.h: the
// menu, the table's entry, every turn with its effects and popups, the result, the advertisement
// screen (answered at once) and the next table, until PF_ROUNDS rounds are over. Run it under the
// frame probe (bench/window/table-measure does) to time every frame and read the peak memory; it
// writes to stderr when each screen comes up and the memory held after each round, so that a slow
// frame can be named by what it did.
//
//   table_window [DATA_DIR]        PF_ROUNDS (default 3), PF_SPEED (the game speed option, 0..3),
//                                  PF_RENDERER (software | opengl, as the game reads it)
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
//
// To name what a slow frame did, the calls that may cost a frame are timed too, on the thread that
// presents (the library's own definitions are found with dlsym): copies to the GPU (SDL_CreateTexture*,
// SDL_UpdateTexture), picture decodes (IMG_Load*), flushes to disk (fsync, fdatasync) and the score
// database (sqlite3_step). A frame over PF_SLOW_MS (17) writes a line with its share of each.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>

#include "app/game_application.h"
#include "bridge/host_bridge.h"
#include "framework/director.h"
#include "framework/main_thread.h"
#include "framework/texture_cache.h"
#include "framework/view.h"
#include "framework/windowed_runner.h"
#include "host/desktop_channel.h"
#include "host/desktop_services.h"
#include "host/window_settings.h"
#include "process_usage.h"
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

// The marks the person's hand shows while it waits, from the hand's summary: a card of three of a
// month pulses with the bomb mark when the month lies on the floor and swings with the shake mark
// when not; another card whose month lies on the floor fades in and out with the match mark. Each
// has a new look every frame, so the rest's cost depends on them.
std::string RestingMarks() {
    CGameManager* game = CGameManager::GetInstance();
    int match = 0, bomb = 0, shake = 0;
    for (int i = 0; i < OWN_CAPACITY; ++i) {
        const int tag = game->playerOwnCardInfoGet(PLAYER_USER, i, 0);
        if (tag < 0 || tag > 999) continue;
        const int same = game->playerOwnCardInfoGet(PLAYER_USER, i, 1);
        const int slot = game->playerOwnCardInfoGet(PLAYER_USER, i, 2);
        if (same == 3) {
            ++(slot >= 0 ? bomb : shake);
        } else if (slot >= 0) {
            ++match;
        }
    }
    return std::to_string(match) + " match, " + std::to_string(bomb) + " bomb, " + std::to_string(shake) +
           " shake marks";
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
        g_restCpu = ProcessCpuSeconds();
        g_restPresents = g_presents;
        return true;
    }
    const double span = since() - g_restFrom;
    if (span < g_restSeconds) return true;
    std::fprintf(stderr, "table_window: rest %.1fs: cpu %.1f%% of a core, %ld presents (%s)\n", span,
                 100.0 * (ProcessCpuSeconds() - g_restCpu) / span, g_presents - g_restPresents,
                 RestingMarks().c_str());
    g_restFrom = -2;
    if (g_restOnly) {
        g_playing = false;
        fw::Director::getInstance()->end();
    }
    return false;
}

double residentMiB() {
    return static_cast<double>(ProcessStatusKiB("VmRSS")) / 1024.0;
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
        // The allocator's view: what is allocated, and what it holds free (a heap grown by
        // fragmentation rather than by what the game keeps).
        const struct mallinfo2 heap = mallinfo2();
        std::fprintf(
            stderr,
            "table_window: %.3fs round %d over, resident %.1f MiB (pictures %.1f MiB, resampled %.1f MiB; "
            "allocated %.1f MiB, free in the heap %.1f MiB)\n",
            since(), g_roundsDone, residentMiB(), pixels, resampled,
            static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0,
            static_cast<double>(heap.fordblks) / 1048576.0);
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

// What the frame under way spent in the calls that may cost a frame, on the presenting thread.
enum Cost { kUpload, kDecode, kText, kFlush, kScores, kPresent, kCosts };
constexpr const char* kCostNames[kCosts] = {"gpu copies",   "decodes",  "text",
                                            "disk flushes", "score db", "present"};
struct FrameCosts {
    double ms[kCosts] = {};
    int calls[kCosts] = {};
    double uploadMiB = 0;
};
FrameCosts g_frame;
std::set<std::string> g_cachedKeys;
double g_lastPresent = 0;  // seconds, since()
double g_lastWake = 0;
double g_slowMs = 17;
std::thread::id g_presenter{};
bool onPresenter() {
    return g_presenter == std::thread::id{} || g_presenter == std::this_thread::get_id();
}

// Times one call into the library on the presenting thread.
template <class F, class... A>
auto timed(Cost cost, F fn, A... args) {
    if (!onPresenter()) return fn(args...);
    const double t0 = since();
    auto r = fn(args...);
    g_frame.ms[cost] += (since() - t0) * 1000.0;
    ++g_frame.calls[cost];
    return r;
}

// The presenting thread's own CPU time: a frame's work without the time a busy machine kept it waiting
// for a core (the wall-clock figure has both).
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
double g_cpuAtPresent = 0;
double g_cpuAtWake = 0;
double g_worstCpu = 0;
double g_worstCpuAt = 0;
std::string g_worstCpuScreen;
int g_slowCpuFrames = 0;

// Called after each present: a frame over the budget is named by the screen and what it spent.
void endFrame() {
    const double now = since();
    const double work = (now - std::max(g_lastPresent, g_lastWake)) * 1000.0;
    const double cpuNow = threadCpuMs();
    const double cpu = cpuNow - std::max(g_cpuAtPresent, g_cpuAtWake);
    g_cpuAtPresent = cpuNow;
    if (g_lastPresent > 0 && g_playing) {
        if (cpu > g_worstCpu) {
            g_worstCpu = cpu;
            g_worstCpuAt = now;
            CVexoLayer* main = FindMainLayer();
            g_worstCpuScreen = main ? typeid(*main).name() : "(no screen)";
        }
        if (cpu > g_slowMs) ++g_slowCpuFrames;
    }
    if (g_lastPresent > 0 && work > g_slowMs && g_playing) {
        CVexoLayer* main = FindMainLayer();
        std::string parts;
        double named = 0;
        for (int c = 0; c < kCosts; ++c) {
            if (g_frame.calls[c] == 0) continue;
            char b[80];
            std::snprintf(b, sizeof b, ", %s %.1f ms (%d)", kCostNames[c], g_frame.ms[c], g_frame.calls[c]);
            parts += b;
            named += g_frame.ms[c];
        }
        if (g_frame.uploadMiB > 0) {
            char b[48];
            std::snprintf(b, sizeof b, ", %.1f MiB copied", g_frame.uploadMiB);
            parts += b;
        }
        // The pictures that came into the texture cache in this frame.
        const std::vector<std::string> keys = fw::Director::getInstance()->getTextureCache()->cachedKeys();
        std::string added;
        for (const std::string& key : keys)
            if (!g_cachedKeys.count(key)) added += " " + std::filesystem::path(key).filename().string();
        if (!added.empty()) parts += ", cached:" + added;
        // The monotonic clock's reading too, to find the frame in a profile (perf record -k CLOCK_MONOTONIC).
        const double clock = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        std::fprintf(
            stderr,
            "table_window: slow frame %.1f ms (main thread's cpu %.1f ms) at %.2fs (clock %.3f) on %s: other "
            "work %.1f ms%s\n",
            work, cpu, now, clock, main ? typeid(*main).name() : "(no screen)", work - named, parts.c_str());
    }
    g_frame = FrameCosts{};
    g_lastPresent = now;
    if (g_playing) {
        const std::vector<std::string> keys = fw::Director::getInstance()->getTextureCache()->cachedKeys();
        g_cachedKeys = std::set<std::string>(keys.begin(), keys.end());
    }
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
    g_presenter = std::this_thread::get_id();
    timed(
        kPresent, [](SDL_Renderer* r) { return fn(r), 0; }, renderer);
    endFrame();
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static auto fn = real<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    const int r = fn(event, g_playing && (timeout < 0 || timeout > 50) ? 50 : timeout);
    if (onPresenter()) {
        g_lastWake = since();
        g_cpuAtWake = threadCpuMs();
    }
    return r;
}

void SDL_Delay(Uint32 ms) {
    static auto fn = real<void (*)(Uint32)>("SDL_Delay");
    fn(ms);
    if (onPresenter()) {
        g_lastWake = since();
        g_cpuAtWake = threadCpuMs();
    }
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    static auto fn = real<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>("SDL_CreateTexture");
    return timed(kUpload, fn, r, format, access, w, h);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* surface) {
    static auto fn = real<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    if (surface && onPresenter()) g_frame.uploadMiB += surface->h * surface->pitch / 1048576.0;
    return timed(kUpload, fn, r, surface);
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    static auto fn = real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    int h = 0;
    if (rect)
        h = rect->h;
    else
        SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
    if (onPresenter()) g_frame.uploadMiB += static_cast<double>(h) * pitch / 1048576.0;
    return timed(kUpload, fn, t, rect, pixels, pitch);
}

SDL_Surface* IMG_Load(const char* file) {
    static auto fn = real<SDL_Surface* (*)(const char*)>("IMG_Load");
    return timed(kDecode, fn, file);
}

SDL_Surface* IMG_LoadTyped_RW(SDL_RWops* src, int freesrc, const char* type) {
    static auto fn = real<SDL_Surface* (*)(SDL_RWops*, int, const char*)>("IMG_LoadTyped_RW");
    return timed(kDecode, fn, src, freesrc, type);
}

SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    static auto fn = real<SDL_Surface* (*)(SDL_RWops*, int)>("IMG_Load_RW");
    return timed(kDecode, fn, src, freesrc);
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    static auto fn = real<SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color)>("TTF_RenderUTF8_Blended");
    return timed(kText, fn, font, text, fg);
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 width) {
    static auto fn =
        real<SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color, Uint32)>("TTF_RenderUTF8_Blended_Wrapped");
    return timed(kText, fn, font, text, fg, width);
}

int fsync(int fd) {
    static auto fn = real<int (*)(int)>("fsync");
    return timed(kFlush, fn, fd);
}

int fdatasync(int fd) {
    static auto fn = real<int (*)(int)>("fdatasync");
    return timed(kFlush, fn, fd);
}

int sqlite3_step(sqlite3_stmt* statement) {
    static auto fn = real<int (*)(sqlite3_stmt*)>("sqlite3_step");
    return timed(kScores, fn, statement);
}

}  // extern "C"

int main(int argc, char** argv) {
    if (const char* r = std::getenv("PF_ROUNDS")) g_roundsWanted = std::max(1, std::atoi(r));
    if (const char* s = std::getenv("PF_SPEED")) g_speed = std::atoi(s);
    if (const char* r = std::getenv("PF_REST")) g_restSeconds = std::atof(r);
    if (const char* r = std::getenv("PF_REST_SETTLE")) g_restSettle = std::max(0.0, std::atof(r));
    if (const char* m = std::getenv("PF_SLOW_MS")) g_slowMs = std::atof(m);
    g_saveInMemory = std::getenv("PF_SAVE_IN_MEMORY") != nullptr;
    g_restOnly = std::getenv("PF_REST_ONLY") != nullptr;
    const std::string dataDir =
        argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "pf-table-window").string();
    std::filesystem::create_directories(dataDir);
    VexoUtil::SetWritablePath(dataDir);

    DesktopServicesConfig config;
    config.instantAds = true;
    config.commitInBackground = true;
    HostBridge::Install(MakeDesktopChannel(std::make_shared<DesktopServices>(config)));
    // As the game does: saves on a thread of their own.
    AppManager::GetInstance()->setSavesInBackground(
        [](std::function<void()> work) { fw::RunOnMainThread(std::move(work)); });
    int code = 0;
    {
        GameApplication app;
        fw::WindowOptions window;
        window.writableDir = dataDir;
        // PF_RENDERER as the game reads it (and the renderer made named on stderr).
        ApplyWindowEnvironment(window);
        g_playing = true;
        code = fw::RunWindowed(app, window);
    }
    AppManager::GetInstance()->setSavesInBackground(nullptr);
    HostBridge::Install(nullptr);
    std::fprintf(
        stderr,
        "table_window: main thread's cpu per frame: worst %.1f ms at %.2fs on %s, frames over %.0f ms %d\n",
        g_worstCpu, g_worstCpuAt, g_worstCpuScreen.c_str(), g_slowMs, g_slowCpuFrames);
    std::fprintf(stderr, "table_window: %d rounds played, exit %d\n", g_roundsDone, code);
    return g_roundsDone >= g_roundsWanted || (g_restOnly && g_restFrom == -2) ? 0 : 1;
}
