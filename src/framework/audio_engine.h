#pragma once

#include <memory>
#include <string>

namespace fw {

enum class AudioState { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };

// Where sounds go: the SDL_mixer device on the desktop, a recorder in headless runs.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Plays the resolved file; returns an id ≥ 0, or -1 when nothing can be played.
    virtual int play(const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void preload(const std::string& fullPath) = 0;
    virtual void uncache(const std::string& fullPath) = 0;
    virtual void uncacheAll() = 0;
    // Error for an id the engine does not know (never played, stopped or finished).
    virtual AudioState state(int id) = 0;
};

// The audio engine: sounds by path (through the search paths), addressed by integer ids.
class AudioEngine {
  public:
    static constexpr int kInvalidId = -1;

    // A missing file is silent and gives kInvalidId.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static void preload(const std::string& path);
    static void uncache(const std::string& path);
    static void uncacheAll();
    static AudioState getState(int id);
    // Stops everything and drops the backend.
    static void end();

    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* backend();
};

}  // namespace fw
