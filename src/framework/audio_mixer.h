#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "framework/audio_engine.h"

namespace fw {

// Plays sounds on the SDL_mixer device: each id is one play on one mixer channel.
class AudioMixer : public AudioBackend {
  public:
    // Opens the device; null when there is no usable audio device.
    static std::unique_ptr<AudioMixer> open();
    ~AudioMixer() override;

    int play(const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void preload(const std::string& fullPath) override;
    void uncache(const std::string& fullPath) override;
    void uncacheAll() override;
    AudioState state(int id) override;

  private:
    AudioMixer() = default;
    struct ChunkCloser {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    Mix_Chunk* chunk(const std::string& fullPath);
    int channelOf(int id);

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkCloser>> chunks_;
    std::map<int, int> channelById_;
    std::map<int, int> idByChannel_;
    int nextId_ = 0;
    int channels_ = 32;
};

}  // namespace fw
