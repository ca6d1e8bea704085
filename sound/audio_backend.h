#pragma once

#include <cstdint>
#include <vector>

// What the sound manager needs of an audio library. Samples and channels are small positive
// ids; 0 is "none". A channel id names one playback: once that playback is over the id is dead
// for good, even when the library reuses its channel for another sound.
class IAudioBackend {
public:
  virtual ~IAudioBackend() = default;

  // Decodes a whole sound file; 0 when the bytes are no sound it can play.
  virtual int LoadSample(const std::vector<std::uint8_t>& bytes) = 0;
  // Tracker music (".mo3" files); 0 when unsupported.
  virtual int LoadMusic(const std::vector<std::uint8_t>& bytes) = 0;
  // Seconds; negative when the length is unknown.
  virtual float SampleLength(int sample) = 0;

  // Starts a playback at volume 0..1; 0 when no channel is free.
  virtual int Play(int sample, bool loop, float volume) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void Stop(int channel) = 0;
  // False once the playback has ended or was stopped; a paused one is still active.
  virtual bool IsActive(int channel) = 0;
};

// No device: everything loads and "plays" for no time at all.
class CSilentAudioBackend : public IAudioBackend {
public:
  int LoadSample(const std::vector<std::uint8_t>& bytes) override { return bytes.empty() ? 0 : 1; }
  int LoadMusic(const std::vector<std::uint8_t>&) override { return 0; }
  float SampleLength(int) override { return -1.0f; }
  int Play(int, bool, float) override { return 1; }
  void SetVolume(int, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
  bool IsActive(int) override { return false; }
};
