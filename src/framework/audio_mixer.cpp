/*
 * Plays sounds on SDL_mixer channels. Decoded chunks are cached by full path, and each play gets a
 * new id, tied to its channel by two maps, one for each direction. Nothing is told when a sound
 * ends, so stale entries stay until channelOf() meets them or a later play takes the channel.
 */
#include "framework/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace fw {

std::unique_ptr<AudioMixer> AudioMixer::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return nullptr;
    // Created only once the device is open, because the destructor closes it.
    std::unique_ptr<AudioMixer> m(new AudioMixer());
    Mix_AllocateChannels(m->channels_);
    return m;
}

AudioMixer::~AudioMixer() {
    // Order matters: channels stop before their chunks are freed, and the chunks go before the
    // device closes.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* AudioMixer::chunk(const std::string& fullPath) {
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) return it->second.get();
    SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!rw) return nullptr;
    // The stream is closed here: the mixer does not free it when it cannot read the format.
    Mix_Chunk* c = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!c) return nullptr;
    // The cache owns the chunk; the returned pointer is good until the path is uncached.
    chunks_.emplace(fullPath, c);
    return c;
}

int AudioMixer::channelOf(int id) {
    auto it = channelById_.find(id);
    if (it == channelById_.end()) return -1;
    int ch = it->second;
    auto owner = idByChannel_.find(ch);
    // The channel finished, or was reused by a later play: the id is over.
    if (owner == idByChannel_.end() || owner->second != id || !Mix_Playing(ch)) {
        channelById_.erase(it);
        // The channel's entry is erased only if it is still this id's; otherwise a newer sound
        // would lose its link.
        if (owner != idByChannel_.end() && owner->second == id) idByChannel_.erase(owner);
        return -1;
    }
    return ch;
}

int AudioMixer::play(const std::string& fullPath, bool loop, float volume) {
    Mix_Chunk* c = chunk(fullPath);
    if (!c) return AudioEngine::kInvalidId;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // No channel was free: 16 busy ones, say, become 32, and the play is tried once more.
    if (ch < 0) {
        channels_ *= 2;
        Mix_AllocateChannels(channels_);
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0) return AudioEngine::kInvalidId;
    }
    // Set on every play, as a channel keeps the volume of its previous sound. A volume of 0.5
    // becomes 64 of 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    int id = nextId_++;
    // The channel's previous sound has ended, so its id is forgotten before the new one takes
    // over.
    if (auto old = idByChannel_.find(ch); old != idByChannel_.end()) channelById_.erase(old->second);
    idByChannel_[ch] = id;
    channelById_[id] = ch;
    return id;
}

void AudioMixer::stop(int id) {
    // Going through channelOf() keeps an old id from halting a later sound on the same channel.
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
    channelById_.erase(id);
    if (ch >= 0) idByChannel_.erase(ch);
}

void AudioMixer::stopAll() {
    Mix_HaltChannel(-1);
    channelById_.clear();
    idByChannel_.clear();
}

void AudioMixer::pauseAll() {
    Mix_Pause(-1);
}
void AudioMixer::resumeAll() {
    Mix_Resume(-1);
}

void AudioMixer::preload(const std::string& fullPath) {
    chunk(fullPath);
}

void AudioMixer::uncache(const std::string& fullPath) {
    auto it = chunks_.find(fullPath);
    if (it == chunks_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int ch = 0; ch < channels_; ++ch)
        if (Mix_GetChunk(ch) == it->second.get()) Mix_HaltChannel(ch);
    chunks_.erase(it);
}

void AudioMixer::uncacheAll() {
    // The id maps may stay: channelOf() finds the channels silent and drops each id when asked.
    Mix_HaltChannel(-1);
    chunks_.clear();
}

AudioState AudioMixer::state(int id) {
    int ch = channelOf(id);
    if (ch < 0) return AudioState::Error;
    // A paused channel still counts as playing for Mix_Playing, so its id passes channelOf() and
    // reaches this test.
    return Mix_Paused(ch) ? AudioState::Paused : AudioState::Playing;
}

}  // namespace fw
