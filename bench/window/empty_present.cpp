// The yardstick for the window's figures: a 540 × 960 window with a renderer made as the game's
// window makes it (OpenGL through SDL's accelerated renderer, with --vsync asking for vsync; with
// --software SDL's software renderer writing into the window's shared memory), paced at 60 frames a
// second, that clears and presents and does nothing else. With --copy it copies a texture of the
// window's size instead of clearing: the least a frame drawn over a kept picture costs where the
// window's pixels are not kept between presents (a GPU renderer's).
//
//   empty_present [--seconds N] [--vsync] [--software] [--copy]

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    double seconds = 10;
    bool vsync = false, software = false, copy = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--vsync"))
            vsync = true;
        else if (!std::strcmp(argv[i], "--software"))
            software = true;
        else if (!std::strcmp(argv[i], "--copy"))
            copy = true;
        else {
            std::fprintf(stderr, "usage: empty_present [--seconds N] [--vsync] [--software] [--copy]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "empty_present: %s\n", SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (software ? 0 : SDL_WINDOW_OPENGL);
    SDL_Window* window =
        SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
    if (!window) {
        std::fprintf(stderr, "empty_present: %s\n", SDL_GetError());
        return 1;
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "empty_present: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "empty_present: renderer %s%s\n", info.name,
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : "");
    SDL_Texture* kept = nullptr;
    if (copy) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, kept);
        SDL_SetRenderDrawColor(renderer, 20, 60, 40, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    const double interval = 1.0 / 60.0;
    for (;;) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        Uint64 now = SDL_GetPerformanceCounter();
        if (quit || static_cast<double>(now - start) / static_cast<double>(freq) >= seconds) break;
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        if (dt < interval) {
            SDL_Delay(static_cast<Uint32>(std::max(0.0, (interval - dt) * 1000.0 - 0.5)));
            continue;
        }
        last = now;
        if (kept) {
            SDL_RenderCopy(renderer, kept, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
