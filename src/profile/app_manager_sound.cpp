/*
 * Turns sound indexes into file names and plays them as effects or as background music through
 * VexoUtil, passing the profile's switches along. Delayed effects and music restarts go through
 * the installed stage, which times them on a node. The id of the current music is kept in bgmId,
 * which playBGM sets and stopBGM clears.
 */
#include "profile/app_manager.h"
#include "profile/app_manager_stage.h"
#include "profile/vexo_util.h"

namespace {

// How long a restart of the music waits on the node that asked for it.
constexpr float kResumeDelay = 0.05f;
constexpr int kButtonVibration = 10;
constexpr int kButtonSound = 1;
constexpr int kNone = -1;

}  // namespace

// Null for an index outside the table; the callers test for it before playing.
const char* AppManager::SoundFile(int index) {
    if (index < 0 || index >= kSoundCount) return nullptr;
    return kSoundFiles[index];
}

int AppManager::PlayEff(int index, bool loop) {
    const char* file = SoundFile(index);
    if (!file) return kNone;
    return VexoUtil::PlayEff(kSoundDir, file, m_bBGM, loop);
}

void AppManager::PlayEffAfterDelay(float delay, int index, fw::Node* node, bool useSpeed, float rate) {
    const char* file = SoundFile(index);
    if (!file) return;
    makeEffAfterDelay(delay, file, node, useSpeed, rate);
}

void AppManager::makeEffAfterDelay(float delay, const std::string& file, fw::Node* node, bool useSpeed,
                                   float rate) {
    AppManagerStage* stage = AppManagerStage::Current();
    if (!stage) return;
    // The file name is captured by value because the call that supplied it has returned by the
    // time the action runs.
    stage->runAfterDelay(
        node, delay, [this, node, file] { PlayEffByData(node, file); }, useSpeed, rate);
}

void AppManager::PlayEffByData(fw::Node* /*node*/, const std::string& file) {
    VexoUtil::PlayEff(kSoundDir, file, m_bBGM, false);
}

void AppManager::PlayDefaultButton() {
    PlayEff(kButtonSound, false);
    VexoUtil::Vibrate(kButtonVibration, m_bVibrate);
}

void AppManager::PlayGameDefaultButton() {
    PlayDefaultButton();
}

void AppManager::playBGM(int index) {
    // The index is not compared, so a request for another track is ignored while one plays; call
    // stopBGM first to switch. An id whose playback has ended does not block a new start.
    if (bgmId >= 0 && VexoUtil::IsPlayingEngineBGM(bgmId)) return;
    const char* file = SoundFile(index);
    bgmId = file ? VexoUtil::PlayEngineBGM(kSoundDir, file, m_bBGM, true) : kNone;
}

void AppManager::stopBGM() {
    if (bgmId < 0) return;
    VexoUtil::StopEngineBGM(bgmId);
    // With the id cleared, a second stop does nothing.
    bgmId = kNone;
}

void AppManager::stopAllEffect() {
    VexoUtil::StopEffAll();
}

void AppManager::resumeBGM(fw::Node* node, int index) {
    if (AppManagerStage* stage = AppManagerStage::Current())
        stage->runAfterDelay(
            node, kResumeDelay, [this, index] { onResumeBGM(index); }, false, 1.0f);
}

void AppManager::onResumeBGM(int index) {
    // Stopping comes first, or playBGM would return early while the old music still plays. A
    // negative index therefore just stops the music.
    stopBGM();
    if (index >= 0) playBGM(index);
}

void AppManager::PreLoadGameEff(bool load) {
    for (const char* file : kGameSoundFiles) VexoUtil::PreLoadEff(kSoundDir, file, load);
}
