#include "framework/window_renderer.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace fw {

namespace {

// GL_RENDERER; the GL headers are not needed for one query.
constexpr unsigned kGlRenderer = 0x1F01;

// The name of the OpenGL implementation behind the renderer just made (its context is current).
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!fn) return {};
    const unsigned char* s = fn(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string describe(SDL_Renderer* r, const std::string& gl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return "unknown";
    std::string d = info.name ? info.name : "unknown";
    if (!gl.empty()) d += " (" + gl + ")";
    if (info.flags & SDL_RENDERER_PRESENTVSYNC) d += ", vsync";
    return d;
}

}  // namespace

RendererChoice RendererChoiceNamed(const char* v) {
    if (!v) return RendererChoice::Automatic;
    if (std::strcmp(v, "opengl") == 0) return RendererChoice::OpenGL;
    if (std::strcmp(v, "software") == 0) return RendererChoice::Software;
    return RendererChoice::Automatic;
}

RendererChoice ResolveBeforeWindow(RendererChoice choice, bool openGlForcedSoftware) {
    if (choice != RendererChoice::Automatic) return choice;
    // Mesa drives a GPU through a DRM device; without one its OpenGL can only be llvmpipe or softpipe.
    std::error_code ec;
    bool gpu = std::filesystem::exists("/dev/dri", ec) && !std::filesystem::is_empty("/dev/dri", ec);
    if (openGlForcedSoftware) gpu = false;
    return gpu ? RendererChoice::Automatic : RendererChoice::Software;
}

bool IsSoftwareRasterizer(const std::string& glRenderer) {
    return glRenderer.find("llvmpipe") != std::string::npos ||
           glRenderer.find("softpipe") != std::string::npos ||
           glRenderer.find("Software Rasterizer") != std::string::npos;
}

RendererPtr CreateWindowRenderer(SDL_Window* window, RendererChoice choice, std::string* description) {
    RendererPtr r;
    std::string gl;
    if (choice != RendererChoice::Software) {
        r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (r) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(r.get(), &info) == 0 && info.name &&
                std::strncmp(info.name, "opengl", 6) == 0)
                gl = glRendererName();
            if (choice == RendererChoice::Automatic && IsSoftwareRasterizer(gl)) {
                r.reset();
                gl.clear();
            }
        }
    }
    if (!r) {
        // SDL would otherwise put the window's pixels on screen through an OpenGL texture, which costs
        // more than the drawing; written straight into the window's shared memory it is cheap.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (r && description) *description = describe(r.get(), gl);
    return r;
}

}  // namespace fw
