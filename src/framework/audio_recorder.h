#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/audio_engine.h"

namespace fw {

// An audio backend that plays nothing and writes down what was asked of it, with the virtual time.
//
// A looped sound stays known until stopped; a one-shot sound is taken to last `oneShotSeconds` of
// virtual time (the recorder does not decode files), after which its id is no longer known.
//
// The log keeps at most `logLimit` entries, the latest (the older half goes when it is full): the
// headless runner's tests read it all,
// while the window's silent fallback (no audio device) keeps none, so that a long session holds
// nothing for the sounds it was asked to play.
class AudioRecorder : public AudioBackend {
  public:
    enum class Kind { Play, Stop, StopAll, PauseAll, ResumeAll, Preload, Uncache, UncacheAll };
    struct Entry {
        Kind kind;
        double time;       // virtual seconds
        int id = -1;       // Play, Stop
        std::string path;  // Play, Preload, Uncache (resolved full path)
        bool loop = false;
        float volume = 1;
    };

    static constexpr size_t kWholeLog = static_cast<size_t>(-1);
    explicit AudioRecorder(std::function<double()> clock, double oneShotSeconds = 1.0,
                           size_t logLimit = kWholeLog);

    int play(const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void preload(const std::string& fullPath) override;
    void uncache(const std::string& fullPath) override;
    void uncacheAll() override;
    AudioState state(int id) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // Play entries only.
    std::vector<Entry> played() const;
    bool isPreloaded(const std::string& fullPath) const { return preloaded_.count(fullPath) != 0; }
    void clear() { entries_.clear(); }

  private:
    struct Voice {
        bool loop;
        double endTime;
        bool paused;
    };
    void expire();
    void log(Entry e);

    std::function<double()> clock_;
    double oneShot_;
    int nextId_ = 0;
    std::map<int, Voice> voices_;
    std::set<std::string> preloaded_;
    std::vector<Entry> entries_;
    size_t logLimit_;
    bool paused_ = false;
};

}  // namespace fw
