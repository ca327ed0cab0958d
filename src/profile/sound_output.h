#pragma once
// Where the profile's sounds are played. The profile includes no audio
// engine: the layer above it that owns one installs an output at launch.
// Until then every sound is silent and every id invalid.

#include <string>

class SoundOutput {
  public:
    static constexpr int kInvalidId = -1;

    virtual ~SoundOutput() = default;

    // An id, or kInvalidId for a sound that cannot be played.
    virtual int play(const std::string& path, bool loop) = 0;
    // True while the engine still knows the id.
    virtual bool knows(int id) = 0;
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual void preload(const std::string& path) = 0;
    virtual void uncache(const std::string& path) = 0;

    // The output in use; never null. Installing null goes back to silence.
    static SoundOutput& Current();
    static void Install(SoundOutput* output);
};
