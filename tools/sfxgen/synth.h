#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A tiny offline synthesiser: mono float buffers at 22050 Hz, a few voices, WAV and Ogg Vorbis
// output.
constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

struct Buffer {
  explicit Buffer(float seconds) : s(static_cast<std::size_t>(seconds * kRate) + 1, 0.0f) {}
  std::vector<float> s;
  float Seconds() const { return static_cast<float>(s.size()) / kRate; }
};

// Envelope: linear attack, then exponential decay with time constant tau; a short fade at the
// end of dur keeps every note click-free.
struct Env {
  float attack = 0.005f;
  float tau = 0.2f;
};

// A tone sliding exponentially from f0 to f1 over dur, with optional vibrato.
void AddTone(Buffer& b, float t0, float dur, float f0, float f1, Wave wave, float amp, Env env,
             float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
// Two-operator FM: bells, glass and metal.
void AddBell(Buffer& b, float t0, float dur, float f, float amp, float tau, float ratio,
             float index);
// White noise through a low-pass whose cut-off slides from lp0 to lp1 Hz; highPass > 0 takes
// the lows away as well.
void AddNoise(Buffer& b, float t0, float dur, float amp, Env env, float lp0, float lp1,
              float highPass = 0.0f);

float Midi(float note);
// Deterministic noise for the whole tool.
float RandomUnit();  // -1..1
void SeedRandom(std::uint32_t seed);

// Adds what rang past the end of a loop back onto its start.
void FoldTail(Buffer& b, std::size_t loopLength);
// Ramps the last seconds down to silence, so a note cut by the buffer's end does not click.
void FadeOutEnd(Buffer& b, float seconds);
void Normalise(Buffer& b, float peak);
bool WriteWav(const std::string& path, const Buffer& b, std::size_t length = 0);
// Ogg Vorbis at the given quality (-0.1 .. 1). The music keeps the names of the sound list.
bool WriteOggVorbis(const std::string& path, const Buffer& b, float quality);
