#pragma once

#include <SDL.h>

#include <string>

namespace fw {

// The one picture of the window a run may ask for: written at the first frame `after` seconds into
// the run, or later.
class WindowScreenshot {
  public:
    WindowScreenshot(std::string path, double after) : path_(std::move(path)), after_(after) {}

    bool pending() const { return !path_.empty() && !taken_; }
    bool dueAt(double running) const { return pending() && running >= after_; }
    // How long the loop may sleep from `running` seconds into the run before it is due; `limit` when
    // none is pending or it is further off.
    double waitFrom(double running, double limit) const;
    // Writes the renderer's whole output (bars included) to the file; false when that failed (SDL_GetError
    // says why). It counts as taken either way: a run asks for one picture.
    bool take(SDL_Renderer* renderer);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    double after_;
    bool taken_ = false;
};

// The renderer's whole output as a PNG file; false when it could not be read or written.
bool SaveRendererOutput(SDL_Renderer* renderer, const std::string& path);

}  // namespace fw
