#include <cstdio>

#include "bridge/platform_addon.h"
#include "framework/audio_engine.h"
#include "profile/vexo_util.h"

namespace {

// Paths are joined into a fixed buffer, as every sound path is short; a longer
// one is cut and then simply names no file.
constexpr std::size_t kPathSize = 256;

struct SoundPath {
    char text[kPathSize];
};

SoundPath Join(const std::string& dir, const std::string& name) {
    SoundPath p{};
    std::snprintf(p.text, sizeof p.text, "%s%s", dir.c_str(), name.c_str());
    return p;
}

}  // namespace

int VexoUtil::PlayEngineBGM(const std::string& dir, const std::string& name, bool enabled, bool loop) {
    if (!enabled) return fw::AudioEngine::kInvalidId;
    return fw::AudioEngine::play2d(Join(dir, name).text, loop, 1.0f);
}

bool VexoUtil::IsPlayingEngineBGM(int id) {
    if (id == fw::AudioEngine::kInvalidId) return false;
    return fw::AudioEngine::getState(id) != fw::AudioState::Error;
}

void VexoUtil::StopEngineBGM(int id) {
    if (IsPlayingEngineBGM(id)) fw::AudioEngine::stop(id);
}

int VexoUtil::PlayEff(const std::string& dir, const std::string& name, bool enabled, bool loop) {
    return PlayEngineBGM(dir, name, enabled, loop);
}

void VexoUtil::StopEff(int id) {
    if (id >= 0) fw::AudioEngine::stop(id);
}

void VexoUtil::StopEffAll() {
    fw::AudioEngine::stopAll();
}

void VexoUtil::PreLoadEff(const std::string& dir, const std::string& name, bool load) {
    SoundPath p = Join(dir, name);
    if (load) {
        fw::AudioEngine::preload(p.text);
    } else {
        fw::AudioEngine::uncache(p.text);
    }
}

void VexoUtil::Vibrate(int duration, bool enabled) {
    if (enabled) PlatformAddon::Vibrate(duration);
}
