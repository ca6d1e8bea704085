#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/ogg_stream.h"

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 22050;
constexpr int kSilenceFrames = 1024;

// A streamed piece on one mixer channel: the channel plays a looping chunk of silence, and an
// effect on it writes the decoded music in its place. The mixer applies the channel's volume
// after the effect and skips a paused channel, so volume, pause and resume work as for any
// sound, and each piece has its own channel and its own place in the music.
struct StreamPlayback {
  std::unique_ptr<COggFeed> feed;
  std::atomic<bool> ended{false};

  static void Effect(int, void* stream, int len, void* self) {
    auto* playback = static_cast<StreamPlayback*>(self);
    playback->feed->Fill(static_cast<std::uint8_t*>(stream), len);
    if (playback->feed->Ended()) playback->ended = true;
  }
  // The playback's memory belongs to the backend, which drops it after halting the channel.
  static void Done(int, void*) {}
};

// Channel ids pack the mixer channel with a generation, because the mixer hands the same
// channel number to later sounds.
class CMixerBackend : public IAudioBackend {
public:
  CMixerBackend() : m_generation(kChannels, 0), m_playbacks(kChannels) {
    int channels = 0;
    Mix_QuerySpec(&m_deviceRate, &m_deviceFormat, &channels);
    m_deviceChannels = channels;
    m_silence.assign(static_cast<std::size_t>(kSilenceFrames) * channels * (SDL_AUDIO_BITSIZE(m_deviceFormat) / 8),
                     SDL_AUDIO_ISSIGNED(m_deviceFormat) ? 0 : 0x80);
    m_silentChunk = Mix_QuickLoad_RAW(m_silence.data(), static_cast<Uint32>(m_silence.size()));
  }
  ~CMixerBackend() override {
    Mix_HaltChannel(-1);
    m_playbacks.clear();
    if (m_silentChunk) Mix_FreeChunk(m_silentChunk);
    for (Mix_Chunk* chunk : m_chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Ogg Vorbis (the music) stays compressed and is decoded as it plays; anything else is
  // decoded whole now.
  int LoadSample(const std::vector<std::uint8_t>& bytes) override {
    if (bytes.empty()) return 0;
    if (COggStream::LooksLikeOgg(bytes) && m_deviceFormat == AUDIO_S16SYS) return LoadStream(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return 0;
    TrimChunk(*chunk);
    m_chunks.push_back(chunk);
    return static_cast<int>(m_chunks.size());
  }

  // The mixer converts into a buffer sized for the conversion's worst case, of which only alen
  // bytes are sound: the same bytes in a buffer of their own size.
  static void TrimChunk(Mix_Chunk& chunk) {
    if (!chunk.allocated || chunk.alen == 0) return;
    if (void* trimmed = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(trimmed);
  }

  // Tracker modules of the ".mo3" kind are beyond SDL_mixer.
  int LoadMusic(const std::vector<std::uint8_t>&) override { return 0; }

  float SampleLength(int sample) override {
    if (const Stream* stream = StreamOf(sample)) return static_cast<float>(stream->seconds);
    Mix_Chunk* chunk = Chunk(sample);
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&rate, &format, &channels)) return -1.0f;
    const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return frameBytes > 0 ? static_cast<float>(chunk->alen) / frameBytes / rate : -1.0f;
  }

  int Play(int sample, bool loop, float volume) override {
    const Stream* stream = StreamOf(sample);
    Mix_Chunk* chunk = stream ? m_silentChunk : Chunk(sample);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) return 0;
    // A free channel plays nothing, so no effect of an earlier piece runs on it.
    m_playbacks[static_cast<std::size_t>(channel)].reset();
    std::shared_ptr<StreamPlayback> playback;
    if (stream && !(playback = StartStream(*stream, loop))) return 0;
    // Volume first, so the sound never starts loud for a moment.
    Mix_Volume(channel, ToMixer(volume));
    if (Mix_PlayChannel(channel, chunk, stream || loop ? -1 : 0) < 0) return 0;
    if (playback) {
      if (!Mix_RegisterEffect(channel, &StreamPlayback::Effect, &StreamPlayback::Done, playback.get())) {
        Mix_HaltChannel(channel);
        return 0;
      }
      m_playbacks[static_cast<std::size_t>(channel)] = std::move(playback);
    }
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
    if (int ch = Channel(id); ch >= 0) Halt(ch);
  }
  bool IsActive(int id) override {
    const int ch = Channel(id);
    if (ch < 0) return false;
    const auto& playback = m_playbacks[static_cast<std::size_t>(ch)];
    if (playback && playback->ended) Halt(ch);
    return Mix_Playing(ch) != 0;
  }

private:
  struct Stream {
    std::vector<std::uint8_t> bytes;  // compressed; every playback of it reads these
    double seconds = 0.0;
  };

  int LoadStream(const std::vector<std::uint8_t>& bytes) {
    auto stream = std::make_unique<Stream>();
    stream->bytes = bytes;
    auto probe = COggStream::Open(stream->bytes.data(), stream->bytes.size());
    if (!probe) return 0;
    stream->seconds = probe->Seconds();
    m_streams.push_back(std::move(stream));
    // Stream ids stay clear of the chunks': above 1 << 20.
    return kStreamIdBase + static_cast<int>(m_streams.size());
  }
  const Stream* StreamOf(int sample) const {
    const int index = sample - kStreamIdBase - 1;
    return index >= 0 && index < static_cast<int>(m_streams.size()) ? m_streams[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
  }
  std::shared_ptr<StreamPlayback> StartStream(const Stream& stream, bool loop) {
    auto playback = std::make_shared<StreamPlayback>();
    playback->feed = COggFeed::Open(stream.bytes.data(), stream.bytes.size(), loop, m_deviceRate, m_deviceChannels);
    return playback->feed ? playback : nullptr;
  }
  // After the halt the mixer calls no effect of the channel any more: its playback can go.
  void Halt(int ch) {
    Mix_HaltChannel(ch);
    m_playbacks[static_cast<std::size_t>(ch)].reset();
  }

  static constexpr int kStreamIdBase = 1 << 20;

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
  std::vector<std::unique_ptr<Stream>> m_streams;
  std::vector<std::shared_ptr<StreamPlayback>> m_playbacks;  // by channel
  std::vector<std::uint8_t> m_silence;
  Mix_Chunk* m_silentChunk = nullptr;
  int m_deviceRate = kRate;
  Uint16 m_deviceFormat = AUDIO_S16SYS;
  int m_deviceChannels = 2;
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
