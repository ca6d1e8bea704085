#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 22050;

// Channel ids pack the mixer channel with a generation, because the mixer hands the same
// channel number to later sounds.
class CMixerBackend : public IAudioBackend {
public:
  CMixerBackend() : m_generation(kChannels, 0) {}
  ~CMixerBackend() override {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : m_chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int LoadSample(const std::vector<std::uint8_t>& bytes) override {
    if (bytes.empty()) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return 0;
    m_chunks.push_back(chunk);
    return static_cast<int>(m_chunks.size());
  }

  // Tracker modules of the ".mo3" kind are beyond SDL_mixer.
  int LoadMusic(const std::vector<std::uint8_t>&) override { return 0; }

  float SampleLength(int sample) override {
    Mix_Chunk* chunk = Chunk(sample);
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&rate, &format, &channels)) return -1.0f;
    const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return frameBytes > 0 ? static_cast<float>(chunk->alen) / frameBytes / rate : -1.0f;
  }

  int Play(int sample, bool loop, float volume) override {
    Mix_Chunk* chunk = Chunk(sample);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) return 0;
    // Volume first, so the sound never starts loud for a moment.
    Mix_Volume(channel, ToMixer(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    const int generation = ++m_generation[channel] & 0x3fffff;
    return (generation << 8) | (channel + 1);
  }

  void SetVolume(int id, float volume) override {
    if (int ch = Channel(id); ch >= 0) Mix_Volume(ch, ToMixer(volume));
  }
  void Pause(int id) override {
    if (int ch = Channel(id); ch >= 0) Mix_Pause(ch);
  }
  void Resume(int id) override {
    if (int ch = Channel(id); ch >= 0) Mix_Resume(ch);
  }
  void Stop(int id) override {
    if (int ch = Channel(id); ch >= 0) Mix_HaltChannel(ch);
  }
  bool IsActive(int id) override {
    const int ch = Channel(id);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }

private:
  static int ToMixer(float volume) {
    const float v = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
  }
  Mix_Chunk* Chunk(int sample) const {
    return sample > 0 && sample <= static_cast<int>(m_chunks.size()) ? m_chunks[sample - 1]
                                                                     : nullptr;
  }
  // -1 when the id is of an earlier sound on that channel.
  int Channel(int id) const {
    const int ch = (id & 0xff) - 1;
    if (ch < 0 || ch >= kChannels) return -1;
    return (m_generation[ch] & 0x3fffff) == (id >> 8) ? ch : -1;
  }
  static int FreeChannel() {
    for (int ch = 0; ch < kChannels; ++ch)
      if (!Mix_Playing(ch)) return ch;
    return -1;
  }

  std::vector<Mix_Chunk*> m_chunks;
  std::vector<int> m_generation;
};

}  // namespace

std::unique_ptr<IAudioBackend> OpenMixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "No audio: %s\n", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "No audio device: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<CMixerBackend>();
}

std::unique_ptr<IAudioBackend> OpenPlatformAudio() {
  if (auto mixer = OpenMixerAudio()) return mixer;
  std::fprintf(stderr, "The game runs without sound.\n");
  return std::make_unique<CSilentAudioBackend>();
}
