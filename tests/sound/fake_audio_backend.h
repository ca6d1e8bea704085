#pragma once

#include <map>
#include <string>
#include <vector>

#include "sound/audio_backend.h"

// Records what the manager asks of the audio library. A "sound file" is its own text; a file
// that begins with "bad" does not load. Channels are numbered from 1 and reused like the
// mixer's, with a generation in the id.
class CFakeAudioBackend : public IAudioBackend {
public:
  struct Channel {
    int sample = 0;
    bool loop = false;
    bool paused = false;
    bool playing = false;
    float volume = 0.0f;
    int generation = 0;
  };

  int LoadSample(const std::vector<std::uint8_t>& bytes) override {
    if (Text(bytes).rfind("bad", 0) == 0) return 0;
    samples.push_back(Text(bytes));
    return static_cast<int>(samples.size());
  }
  int LoadMusic(const std::vector<std::uint8_t>& bytes) override {
    music.push_back(Text(bytes));
    return static_cast<int>(music.size());
  }
  float SampleLength(int) override { return sampleLength; }
  int Play(int sample, bool loop, float volume) override {
    for (int ch = 0; ch < kChannels; ++ch) {
      Channel& c = channels[ch];
      if (c.playing) continue;
      c = Channel{sample, loop, false, true, volume, c.generation + 1};
      ++plays;
      return (c.generation << 8) | (ch + 1);
    }
    return 0;
  }
  void SetVolume(int id, float volume) override {
    if (Channel* c = Get(id)) c->volume = volume;
  }
  void Pause(int id) override {
    if (Channel* c = Get(id)) c->paused = true;
  }
  void Resume(int id) override {
    if (Channel* c = Get(id)) c->paused = false;
  }
  void Stop(int id) override {
    if (Channel* c = Get(id)) c->playing = false;
  }
  bool IsActive(int id) override {
    Channel* c = Get(id);
    return c && c->playing;
  }

  // The sound on mixer channel ch (0-based) has played out by itself.
  void Finish(int ch) { channels[ch].playing = false; }

  static constexpr int kChannels = 4;
  Channel channels[kChannels];
  std::vector<std::string> samples;
  std::vector<std::string> music;
  float sampleLength = 2.5f;
  int plays = 0;

private:
  static std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }
  Channel* Get(int id) {
    const int ch = (id & 0xff) - 1;
    if (ch < 0 || ch >= kChannels || channels[ch].generation != (id >> 8)) return nullptr;
    return &channels[ch];
  }
};
