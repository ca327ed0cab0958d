/*
 * Shows a text in a small SDL window of its own and blocks the caller until it is dismissed or
 * times out. ShowNotice starts the video subsystem, gives up on drivers that show nothing, tries
 * the window drawn with the game's font and falls back to SDL's message box. The drawn window
 * turns each line of text into a texture, takes its height from the number of lines and runs its
 * own event loop. The video subsystem and the font library are shut down in ShowNotice, after the
 * drawing function has released its objects.
 */
#include "host/desktop_notice.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/product.h"

#ifndef PF_ASSET_DIR
// Has to be a string literal, because the font path is built by joining adjacent literals. The
// default is relative to the current directory.
#define PF_ASSET_DIR "assets"
#endif

namespace {

// The notice closes by itself after this long, so that nothing waits on it forever.
constexpr Uint32 kLongestMs = 120000;
constexpr int kWidth = 520, kMargin = 28, kButtonW = 140, kButtonH = 48;
constexpr SDL_Color kPanel{24, 32, 64, 255}, kInk{250, 244, 228, 255}, kGold{226, 190, 110, 255},
    kButton{178, 48, 40, 255};

// These deleters let unique_ptr release the SDL and font handles on every early return.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// One line of text as a texture, with its size.
struct Line {
    // Stays null, with a size of zero, when the text could not be rendered.
    TexturePtr texture;
    int w = 0, h = 0;
};

// An empty string has no width and yields no surface, so a space stands in for it and a blank line
// stays a line. The texture is a copy of the pixels, so the surface is freed here.
Line makeLine(SDL_Renderer* r, TTF_Font* font, const std::string& text) {
    Line line;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.empty() ? " " : text.c_str(), kInk);
    if (!s) return line;
    line.texture.reset(SDL_CreateTextureFromSurface(r, s));
    line.w = s->w;
    line.h = s->h;
    SDL_FreeSurface(s);
    return line;
}

// Keeps empty pieces: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty line. The
// result is never empty. Lines are not wrapped later, so the caller's line breaks decide the
// layout.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t nl = text.find('\n', from);
        lines.push_back(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) return lines;
        from = nl + 1;
    }
}

void fill(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
}

// The notice drawn with the game's own font, which has every Korean letter; SDL's own message box
// draws with the X server's fonts, which often have none. False when it cannot be shown.
bool showWithGameFont(const std::string& text) {
    // Not undone here: the font must be closed before TTF_Quit, and its owner closes it only when
    // this function returns. ShowNotice quits the library afterwards.
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(PF_ASSET_DIR "/font/font.ttf", 22));
    if (!font) return false;
    const std::vector<std::string> texts = splitLines(text);
    const int lineH = TTF_FontLineSkip(font.get());
    // Three margins: above the text, between text and button, and below the button. Two lines with
    // a line skip of 30 give 84 + 60 + 48 = 192.
    const int height = kMargin * 3 + lineH * static_cast<int>(texts.size()) + kButtonH;
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(Product::kName, SDL_WINDOWPOS_CENTERED,
                                                                       SDL_WINDOWPOS_CENTERED, kWidth, height,
                                                                       SDL_WINDOW_ALWAYS_ON_TOP));
    if (!window) return false;
    // Declared after the window and before the textures, since locals are destroyed in reverse:
    // textures first, then the renderer, then the window.
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return false;
    SDL_Renderer* r = renderer.get();
    std::vector<Line> lines;
    lines.reserve(texts.size());
    for (const std::string& t : texts) lines.push_back(makeLine(r, font.get(), t));
    Line ok = makeLine(r, font.get(), "확인");
    const SDL_Rect button{(kWidth - kButtonW) / 2, height - kMargin - kButtonH, kButtonW, kButtonH};

    const Uint32 started = SDL_GetTicks();
    bool pressed = false, redraw = true;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 it
    // gives 512 ms.
    while (SDL_GetTicks() - started < kLongestMs) {
        if (redraw) {
            fill(r, {0, 0, kWidth, height}, kPanel);
            fill(r, {0, 0, kWidth, 4}, kGold);
            int y = kMargin;
            for (const Line& l : lines) {
                const SDL_Rect at{(kWidth - l.w) / 2, y, l.w, l.h};
                SDL_RenderCopy(r, l.texture.get(), nullptr, &at);
                y += lineH;
            }
            fill(r, button, kGold);
            fill(r, {button.x + 2, button.y + 2, button.w - 4, button.h - 4}, kButton);
            const SDL_Rect label{button.x + (button.w - ok.w) / 2, button.y + (button.h - ok.h) / 2, ok.w,
                                 ok.h};
            SDL_RenderCopy(r, ok.texture.get(), nullptr, &label);
            SDL_RenderPresent(r);
            redraw = false;
        }
        SDL_Event e;
        // The half-second limit brings the loop back to its time check even when no event arrives.
        if (!SDL_WaitEventTimeout(&e, 500)) continue;
        const SDL_Point at{e.button.x, e.button.y};
        switch (e.type) {
            case SDL_QUIT:
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
                // Other window events, such as being uncovered, may have cost the window its
                // picture.
                redraw = true;
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_ESCAPE ||
                    e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_SPACE)
                    return true;
                break;
            // Like the game's buttons: a press on it and a release on it.
            case SDL_MOUSEBUTTONDOWN:
                pressed = SDL_PointInRect(&at, &button);
                break;
            case SDL_MOUSEBUTTONUP:
                if (pressed && SDL_PointInRect(&at, &button)) return true;
                // A release elsewhere cancels the press, so the next release needs a new press on
                // the button.
                pressed = false;
                break;
            default:
                break;
        }
    }
    // Running out of time still counts as shown; false would make ShowNotice open a second box
    // with the same text.
    return true;
}

}  // namespace

bool ShowNotice(const std::string& text) {
    // SDL counts these calls, so the matching quit below leaves video running for anyone who had
    // started it before.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // An invisible driver (no display, or a test's) shows nobody anything.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool shown = false;
    if (driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0) {
        shown = showWithGameFont(text);
        if (TTF_WasInit()) TTF_Quit();
        // Without the game's font, SDL's own box still says it.
        if (!shown)
            shown =
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, Product::kName, text.c_str(), nullptr) == 0;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}
