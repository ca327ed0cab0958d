// The profile's sounds played by the framework's audio engine.

#include "draw/profile_stage.h"
#include "framework/audio_engine.h"
#include "profile/sound_output.h"

namespace {

class EngineSoundOutput final : public SoundOutput {
  public:
    int play(const std::string& path, bool loop) override {
        return fw::AudioEngine::play2d(path, loop, 1.0f);
    }
    // An id counts as known unless the engine reports the error state for it.
    bool knows(int id) override { return fw::AudioEngine::getState(id) != fw::AudioState::Error; }
    void stop(int id) override { fw::AudioEngine::stop(id); }
    void stopAll() override { fw::AudioEngine::stopAll(); }
    void preload(const std::string& path) override { fw::AudioEngine::preload(path); }
    void uncache(const std::string& path) override { fw::AudioEngine::uncache(path); }
};

// play() returns the engine's id unchanged, so both sides must use the same value for a failed
// start.
static_assert(SoundOutput::kInvalidId == fw::AudioEngine::kInvalidId);

}  // namespace

void InstallEngineSoundOutput() {
    // Being static, the object outlives this call, and a repeated call installs the same one.
    static EngineSoundOutput output;
    SoundOutput::Install(&output);
}
