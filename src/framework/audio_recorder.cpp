/*
 * Plays nothing: play, stop, pause and cache requests are logged with their virtual time, while
 * voices_ tracks which sounds would still be heard. Time comes only from the clock function and no
 * timer ends a one-shot sound, so play, pauseAll and state first call expire to drop the finished
 * ones.
 */
#include "framework/audio_recorder.h"

#include <cstddef>

namespace fw {

AudioRecorder::AudioRecorder(std::function<double()> clock, double oneShotSeconds, size_t logLimit)
    : clock_(std::move(clock)), oneShot_(oneShotSeconds), logLimit_(logLimit) {}

void AudioRecorder::log(Entry e) {
    if (logLimit_ == 0) return;
    // Dropping the older half at once keeps the cost of a full log constant per entry.
    if (entries_.size() >= logLimit_)
        entries_.erase(entries_.begin(),
                       entries_.begin() + static_cast<std::ptrdiff_t>(entries_.size() / 2 + 1));
    entries_.push_back(std::move(e));
}

// A sound is over at exactly its endTime: played at 2.0 with a length of 1.0, it is gone once the
// clock reads 3.0. Paused voices are skipped because their endTime is a remainder, not a clock
// time.
void AudioRecorder::expire() {
    double now = clock_();
    std::erase_if(voices_, [now](const auto& kv) {
        return !kv.second.loop && !kv.second.paused && now >= kv.second.endTime;
    });
}

int AudioRecorder::play(const std::string& fullPath, bool loop, float volume) {
    expire();
    int id = nextId_++;
    double now = clock_();
    // A sound started while paused stores its full length as the remainder, which resumeAll turns
    // into an end time.
    voices_[id] = {loop, paused_ ? oneShot_ : now + oneShot_, paused_};
    log({Kind::Play, now, id, fullPath, loop, volume});
    return id;
}

void AudioRecorder::stop(int id) {
    voices_.erase(id);
    log({Kind::Stop, clock_(), id, {}, false, 1});
}

void AudioRecorder::stopAll() {
    voices_.clear();
    log({Kind::StopAll, clock_(), -1, {}, false, 1});
}

void AudioRecorder::pauseAll() {
    // Finished sounds must go first, or they would be kept as paused with nothing left to play.
    expire();
    paused_ = true;
    double now = clock_();
    // While paused, endTime holds the time that remains.
    for (auto& [id, v] : voices_) {
        if (!v.paused) v.endTime -= now;
        v.paused = true;
    }
    log({Kind::PauseAll, clock_(), -1, {}, false, 1});
}

void AudioRecorder::resumeAll() {
    paused_ = false;
    // Paused time does not count towards a one-shot sound's length.
    double now = clock_();
    for (auto& [id, v] : voices_) {
        // Played at 2.0 for 1.0 and paused at 2.4, a sound has 0.6 left; resumed at 10.0, it ends
        // at 10.6.
        if (v.paused) v.endTime += now;
        v.paused = false;
    }
    log({Kind::ResumeAll, now, -1, {}, false, 1});
}

void AudioRecorder::preload(const std::string& fullPath) {
    preloaded_.insert(fullPath);
    log({Kind::Preload, clock_(), -1, fullPath, false, 1});
}

void AudioRecorder::uncache(const std::string& fullPath) {
    preloaded_.erase(fullPath);
    log({Kind::Uncache, clock_(), -1, fullPath, false, 1});
}

void AudioRecorder::uncacheAll() {
    preloaded_.clear();
    log({Kind::UncacheAll, clock_(), -1, {}, false, 1});
}

AudioState AudioRecorder::state(int id) {
    expire();
    auto it = voices_.find(id);
    if (it == voices_.end()) return AudioState::Error;
    return it->second.paused ? AudioState::Paused : AudioState::Playing;
}

std::vector<AudioRecorder::Entry> AudioRecorder::played() const {
    std::vector<Entry> out;
    for (const auto& e : entries_)
        if (e.kind == Kind::Play) out.push_back(e);
    return out;
}

}  // namespace fw
