/*
 * Builds sound paths and forwards play, stop and preload calls to whichever SoundOutput is
 * installed, and vibration to the platform layer. Effects start through the same call as music, so
 * both get their ids from one output. Until Install is given an output, a silent one answers, so
 * callers need no null check.
 */
#include <cstdio>

#include "bridge/platform_addon.h"
#include "profile/sound_output.h"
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
    // No separator is put between the two, so dir must bring its own trailing slash.
    std::snprintf(p.text, sizeof p.text, "%s%s", dir.c_str(), name.c_str());
    return p;
}

// The silence in use until an output is installed.
class SilentOutput final : public SoundOutput {
  public:
    int play(const std::string&, bool) override { return kInvalidId; }
    bool knows(int) override { return false; }
    void stop(int) override {}
    void stopAll() override {}
    void preload(const std::string&) override {}
    void uncache(const std::string&) override {}
};

SilentOutput g_silence;
SoundOutput* g_output = &g_silence;

}  // namespace

SoundOutput& SoundOutput::Current() {
    return *g_output;
}

// The output is held by bare pointer and not owned, so it must stay alive until another is
// installed; null brings the silence back.
void SoundOutput::Install(SoundOutput* output) {
    g_output = output ? output : &g_silence;
}

int VexoUtil::PlayEngineBGM(const std::string& dir, const std::string& name, bool enabled, bool loop) {
    if (!enabled) return SoundOutput::kInvalidId;
    return SoundOutput::Current().play(Join(dir, name).text, loop);
}

bool VexoUtil::IsPlayingEngineBGM(int id) {
    if (id == SoundOutput::kInvalidId) return false;
    return SoundOutput::Current().knows(id);
}

// An id the output no longer knows is dropped here, whereas StopEff passes on any id that is not
// negative.
void VexoUtil::StopEngineBGM(int id) {
    if (IsPlayingEngineBGM(id)) SoundOutput::Current().stop(id);
}

int VexoUtil::PlayEff(const std::string& dir, const std::string& name, bool enabled, bool loop) {
    return PlayEngineBGM(dir, name, enabled, loop);
}

void VexoUtil::StopEff(int id) {
    if (id >= 0) SoundOutput::Current().stop(id);
}

void VexoUtil::StopEffAll() {
    SoundOutput::Current().stopAll();
}

void VexoUtil::PreLoadEff(const std::string& dir, const std::string& name, bool load) {
    SoundPath p = Join(dir, name);
    if (load) {
        SoundOutput::Current().preload(p.text);
    } else {
        SoundOutput::Current().uncache(p.text);
    }
}

void VexoUtil::Vibrate(int duration, bool enabled) {
    if (enabled) PlatformAddon::Vibrate(duration);
}
