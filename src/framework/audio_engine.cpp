/*
 * A static front for one replaceable backend. Calls that take a path resolve it to a full path
 * first, so the backend sees the same key for playing, preloading and uncaching. Without a
 * backend, or when a path does not resolve, the call does nothing or returns an error value.
 */
#include "framework/audio_engine.h"

#include "framework/director.h"
#include "framework/file_utils.h"

namespace fw {

namespace {
std::unique_ptr<AudioBackend>& current() {
    // The holder is never destroyed, so it stays usable during static destruction; the backend
    // itself goes through end() or setBackend().
    static auto* b = new std::unique_ptr<AudioBackend>();
    return *b;
}
std::string resolve(const std::string& path) {
    return FileUtils::getInstance()->fullPathForFilename(path);
}
}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    current() = std::move(backend);
}
AudioBackend* AudioEngine::backend() {
    return current().get();
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    AudioBackend* b = backend();
    if (!b) return kInvalidId;
    std::string full = resolve(path);
    if (full.empty()) return kInvalidId;
    // A sound cue goes with something the player should see happen.
    Director::getInstance()->setNeedsRedraw();
    return b->play(full, loop, volume);
}

void AudioEngine::stop(int id) {
    // Negative ids end here, so the result of a failed play2d can be passed in unchecked.
    if (AudioBackend* b = backend(); b && id >= 0) b->stop(id);
}
void AudioEngine::stopAll() {
    if (AudioBackend* b = backend()) b->stopAll();
}
void AudioEngine::pauseAll() {
    if (AudioBackend* b = backend()) b->pauseAll();
}
void AudioEngine::resumeAll() {
    if (AudioBackend* b = backend()) b->resumeAll();
}
void AudioEngine::preload(const std::string& path) {
    AudioBackend* b = backend();
    if (!b) return;
    if (std::string full = resolve(path); !full.empty()) b->preload(full);
}
void AudioEngine::uncache(const std::string& path) {
    AudioBackend* b = backend();
    if (!b) return;
    if (std::string full = resolve(path); !full.empty()) b->uncache(full);
}
void AudioEngine::uncacheAll() {
    if (AudioBackend* b = backend()) b->uncacheAll();
}
AudioState AudioEngine::getState(int id) {
    AudioBackend* b = backend();
    return b && id >= 0 ? b->state(id) : AudioState::Error;
}
void AudioEngine::end() {
    // Sounds are stopped while the backend still exists; later calls find none and do nothing
    // until setBackend() supplies another.
    if (AudioBackend* b = backend()) b->stopAll();
    current().reset();
}

}  // namespace fw
