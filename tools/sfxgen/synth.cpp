/*
 * Mixes tones, bells and filtered noise into a buffer of mono samples, then finishes and stores
 * it. Each sound goes through ForEachSample, which places it in time and adds it to what is
 * already there, with Envelope shaping its loudness. Sounds may therefore be added in any order,
 * except that noise takes its samples from one shared random sequence. Folding, fading and scaling
 * belong after the last sound and before writing.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kTwoPi = 6.28318530718f;
std::uint32_t g_random = 0x12345678u;

float Shape(Wave wave, float phase) {
  // Phase counts whole cycles, so only its fraction matters.
  const float x = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * x);
    case Wave::Triangle: return 4.0f * std::fabs(x - 0.5f) - 1.0f;
    // Softened edges keep the square and the saw from buzzing at the low sample rate.
    case Wave::Square: return std::tanh(4.0f * std::sin(kTwoPi * x)) * 0.8f;
    case Wave::Saw: {
      float v = 0.0f;
      // Six harmonics, each at 1/h strength, approximate a saw without its harshest overtones.
      for (int h = 1; h <= 6; ++h) v += std::sin(kTwoPi * x * h) / h;
      return v * 0.55f;
    }
  }
  return 0.0f;
}

// Rises linearly to 1, then decays by a factor of e every tau seconds. The last 6 ms are pulled to
// zero so a sound cut short doesn't click. An attack of 0 skips the division.
float Envelope(const Env& env, float t, float dur) {
  float v = t < env.attack ? t / env.attack : std::exp(-(t - env.attack) / env.tau);
  const float fade = 0.006f;
  if (dur - t < fade) v *= std::max(0.0f, (dur - t) / fade);
  return v;
}

template <typename Fn>
void ForEachSample(Buffer& b, float t0, float dur, Fn&& fn) {
  // A negative start is moved to 0, and samples beyond the buffer are dropped. The callback's time
  // counts from the start of the sound.
  const auto first = static_cast<std::size_t>(std::max(0.0f, t0) * kRate);
  const auto count = static_cast<std::size_t>(dur * kRate);
  for (std::size_t i = 0; i < count && first + i < b.s.size(); ++i)
    b.s[first + i] += fn(static_cast<float>(i) / kRate);
}

}  // namespace

// Zero is replaced because the shifts and xors in RandomUnit would never leave it.
void SeedRandom(std::uint32_t seed) { g_random = seed ? seed : 1; }

float RandomUnit() {
  g_random ^= g_random << 13;
  g_random ^= g_random >> 17;
  g_random ^= g_random << 5;
  return static_cast<float>(g_random) / 2147483648.0f - 1.0f;
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void AddTone(Buffer& b, float t0, float dur, float f0, float f1, Wave wave, float amp, Env env,
             float vibratoHz, float vibratoDepth) {
  float phase = 0.0f;
  // Glides by equal musical intervals: from 200 to 800 Hz, halfway is 400. Both frequencies must
  // be above zero.
  const float ratio = std::log(f1 / f0);
  ForEachSample(b, t0, dur, [&](float t) {
    float f = f0 * std::exp(ratio * t / dur);
    if (vibratoHz > 0.0f) f *= 1.0f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
    // Adding up the phase sample by sample keeps the wave continuous while the frequency changes.
    phase += f / kRate;
    return Shape(wave, phase) * amp * Envelope(env, t, dur);
  });
}

void AddBell(Buffer& b, float t0, float dur, float f, float amp, float tau, float ratio,
             float index) {
  ForEachSample(b, t0, dur, [&](float t) {
    const float decay = std::exp(-t / tau);
    // The modulation fades along with the note, so a bell starts bright and ends close to a pure
    // sine.
    const float mod = index * decay * std::sin(kTwoPi * f * ratio * t);
    return std::sin(kTwoPi * f * t + mod) * amp * Envelope(Env{0.002f, tau}, t, dur);
  });
}

void AddNoise(Buffer& b, float t0, float dur, float amp, Env env, float lp0, float lp1,
              float highPass) {
  float low = 0.0f;
  float slow = 0.0f;
  // Without a high-pass this is 0, slow stays 0 and the subtraction below does nothing.
  const float hp = highPass > 0.0f ? 1.0f - std::exp(-kTwoPi * highPass / kRate) : 0.0f;
  ForEachSample(b, t0, dur, [&](float t) {
    const float cutoff = lp0 * std::pow(lp1 / lp0, t / dur);
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    low += a * (RandomUnit() - low);
    slow += hp * (low - slow);
    return (low - slow) * amp * 1.8f * Envelope(env, t, dur);
  });
}

void FoldTail(Buffer& b, std::size_t loopLength) {
  // With a loop of 100 samples, sample 130 is added to sample 30. The loop length must not be
  // zero.
  for (std::size_t i = loopLength; i < b.s.size(); ++i) b.s[i % loopLength] += b.s[i];
  b.s.resize(loopLength);
}

void FadeOutEnd(Buffer& b, float seconds) {
  const std::size_t n = std::min(b.s.size(), static_cast<std::size_t>(seconds * kRate) + 1);
  for (std::size_t i = 0; i < n; ++i)
    b.s[b.s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Normalise(Buffer& b, float peak) {
  float top = 0.0f;
  for (float v : b.s) top = std::max(top, std::fabs(v));
  // A silent buffer has no peak to divide by and stays as it is.
  if (top <= 0.0f) return;
  for (float& v : b.s) v *= peak / top;
}

bool WriteWav(const std::string& path, const Buffer& b, std::size_t length) {
  const std::size_t n = length ? std::min(length, b.s.size()) : b.s.size();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const auto dataBytes = static_cast<std::uint32_t>(n * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes: 1000 samples are 2000 bytes of data, giving
  // 2036.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  // The format block: 16 bytes long, plain PCM, one channel, sample rate, bytes per second, 2
  // bytes a sample, 16 bits.
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  std::vector<std::int16_t> pcm(n);
  for (std::size_t i = 0; i < n; ++i)
    pcm[i] = static_cast<std::int16_t>(std::clamp(b.s[i], -1.0f, 1.0f) * 32767.0f);
  std::fwrite(pcm.data(), 2, n, f);
  return std::fclose(f) == 0;
}
