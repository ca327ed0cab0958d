// A preloaded library that watches any SDL program from outside: it times the work of every frame
// (from the later of the previous SDL_RenderPresent and the last wake-up from SDL_Delay or
// SDL_WaitEvent* to the next present: work done before a sleep delayed no picture, the process was
// ahead of its next frame), counts presents, samples the process's CPU time over a resting window
// and reads the peak memory at exit. It needs nothing of the program, so the same figures come from
// any build.
//
//   LD_PRELOAD=build/bench/window/libframe_probe.so PF_PROBE_REST=6:16 <program>
//
// PF_PROBE_REST=from:to (seconds after start) is the resting window; PF_PROBE_OUT a file to append
// the report to (stderr when unset); PF_PROBE_SLOW the frame budget in ms (17 when unset);
// PF_PROBE_END (seconds) leaves out the frames after it (a closing screenshot, the shutdown).

#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "process_usage.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    double at;    // seconds after start when the present returned
    double work;  // ms from the previous present or the last wake-up, whichever came later
};

struct Probe {
    Clock::time_point start = Clock::now();
    std::mutex lock;
    std::vector<Frame> frames;
    double lastEnd = -1;  // seconds after start
    double wokeAt = -1;   // seconds after start when the last sleep ended
    double restFrom = 6, restTo = 16;
    double slowMs = 17;
    double endAt = 1e300;
    std::atomic<double> restCpu{-1};
    std::atomic<bool> stop{false};
    std::mutex stopLock;
    std::condition_variable stopped;
    std::thread sampler;

    double now() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
};

Probe* g_probe = nullptr;

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Only the thread that presents has frames; another thread's sleep says nothing about them.
std::atomic<std::thread::id> g_presenter{};

void wokeUp() {
    if (!g_probe) return;
    const std::thread::id presenter = g_presenter.load();
    if (presenter != std::thread::id{} && presenter != std::this_thread::get_id()) return;
    const double t = g_probe->now();
    std::lock_guard<std::mutex> l(g_probe->lock);
    g_probe->wokeAt = t;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

__attribute__((constructor)) void probeStart() {
    g_probe = new Probe();
    if (const char* r = std::getenv("PF_PROBE_REST"))
        std::sscanf(r, "%lf:%lf", &g_probe->restFrom, &g_probe->restTo);
    if (const char* s = std::getenv("PF_PROBE_SLOW")) g_probe->slowMs = std::atof(s);
    if (const char* e = std::getenv("PF_PROBE_END")) g_probe->endAt = std::atof(e);
    Probe* p = g_probe;
    p->sampler = std::thread([p] {
        // One sleep per mark: the probe must not wake the process it measures at rest.
        auto sleepUntil = [p](double t) {
            std::unique_lock<std::mutex> l(p->stopLock);
            p->stopped.wait_until(
                l, p->start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(t)),
                [p] { return p->stop.load(); });
            return !p->stop.load();
        };
        if (!sleepUntil(p->restFrom)) return;
        double c0 = ProcessCpuSeconds(), t0 = p->now();
        if (!sleepUntil(p->restTo)) return;
        p->restCpu = (ProcessCpuSeconds() - c0) / (p->now() - t0);
    });
}

__attribute__((destructor)) void probeEnd() {
    Probe* p = g_probe;
    if (!p) return;
    {
        std::lock_guard<std::mutex> l(p->stopLock);
        p->stop = true;
    }
    p->stopped.notify_all();
    if (p->sampler.joinable()) p->sampler.join();
    std::lock_guard<std::mutex> l(p->lock);
    // The first present carries the whole start-up; it is not a frame.
    std::vector<double> all, rest;
    int slow = 0, restPresents = 0;
    double worst = 0, worstAt = 0;
    std::string slowList;
    for (size_t i = 1; i < p->frames.size(); ++i) {
        const Frame& f = p->frames[i];
        if (f.at > p->endAt) break;
        all.push_back(f.work);
        if (f.at >= p->restFrom && f.at < p->restTo) {
            rest.push_back(f.work);
            ++restPresents;
        }
        if (f.work > worst) worst = f.work, worstAt = f.at;
        if (f.work > p->slowMs) {
            ++slow;
            char b[48];
            std::snprintf(b, sizeof b, " %.1fms@%.2fs", f.work, f.at);
            if (slowList.size() < 400) slowList += b;
        }
    }
    FILE* out = stderr;
    if (const char* path = std::getenv("PF_PROBE_OUT"))
        if (FILE* f = std::fopen(path, "a")) out = f;
    std::fprintf(out,
                 "probe: presents %zu, first at %.3fs, frames over %.0fms %d%s; worst %.2fms at %.2fs, "
                 "median %.3fms; rest %.0f-%.0fs: cpu %.1f%% of a core, %d presents, median frame %.3fms; "
                 "peak %.1f MiB\n",
                 p->frames.size(), p->frames.empty() ? 0.0 : p->frames[0].at, p->slowMs, slow,
                 slowList.c_str(), worst, worstAt, median(all), p->restFrom, p->restTo,
                 p->restCpu.load() < 0 ? -1.0 : p->restCpu.load() * 100, restPresents, median(rest),
                 static_cast<double>(ProcessStatusKiB("VmHWM")) / 1024.0);
    if (out != stderr) std::fclose(out);
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto fn = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    fn(renderer);
    if (!g_probe) return;
    g_presenter = std::this_thread::get_id();
    double end = g_probe->now();
    std::lock_guard<std::mutex> l(g_probe->lock);
    const double from = std::max({0.0, g_probe->lastEnd, g_probe->wokeAt});
    g_probe->frames.push_back({end, std::max(0.0, (end - from) * 1000.0)});
    g_probe->lastEnd = end;
}

void SDL_Delay(Uint32 ms) {
    static auto fn = real<void (*)(Uint32)>("SDL_Delay");
    fn(ms);
    wokeUp();
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static auto fn = real<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    int r = fn(event, timeout);
    wokeUp();
    return r;
}

int SDL_WaitEvent(SDL_Event* event) {
    static auto fn = real<int (*)(SDL_Event*)>("SDL_WaitEvent");
    int r = fn(event);
    wokeUp();
    return r;
}

}  // extern "C"
