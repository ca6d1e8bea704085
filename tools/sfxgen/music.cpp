// Looping music pieces: a chord progression with pad, bass, arpeggio, a wandering melody and
// drums, rendered past the loop end and folded back so the seam is inaudible.
#include <cmath>
#include <string>
#include <vector>

#include "synth.h"

namespace {

struct Chord {
  int root;  // MIDI note of the bass
  bool minor;
};

struct Piece {
  std::string file;
  float bpm;
  std::vector<Chord> bars;  // one chord a bar, 4 beats each
  int repeats;              // the progression plays this many times
  bool drums;
  bool arpeggio;
  float melodyDensity;  // 0 none .. 1 a note every eighth
  Wave lead;
  std::uint32_t seed;
};

// The third is 3 semitones up in minor and 4 in major, the fifth 7 in both: root 45 in minor gives
// 45, 48, 52.
std::vector<int> Triad(const Chord& c) { return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7}; }

// Each chord sounds 15% longer than its bar and swells slowly, so it blends into the next one. The
// last bar's excess lands in the tail that Render folds back.
void Pad(Buffer& b, float t, float bar, const Chord& c) {
  for (int n : Triad(c))
    AddTone(b, t, bar * 1.15f, Midi(n + 24.0f), Midi(n + 24.0f), Wave::Saw, 0.05f,
            {bar * 0.35f, bar * 0.5f}, 4.5f, 0.003f);
}

void Bass(Buffer& b, float t, float beat, const Chord& c, bool busy) {
  for (int i = 0; i < 4; ++i) {
    // In pieces with drums the third beat jumps to the fifth.
    const int note = c.root + ((busy && i == 2) ? 7 : 0);
    AddTone(b, t + beat * i, beat * 0.9f, Midi(note), Midi(note), Wave::Triangle, 0.32f,
            {0.01f, beat * 0.6f});
  }
}

void Arp(Buffer& b, float t, float beat, const Chord& c) {
  const std::vector<int> notes = Triad(c);
  for (int i = 0; i < 8; ++i) {
    // Walks the triad as 0, 2, 1, 0 in each half of the bar, three octaves above the bass.
    const int n = notes[(i * 2 + i / 4) % 3] + 36;
    AddBell(b, t + beat * 0.5f * i, beat * 1.5f, Midi(static_cast<float>(n)), 0.07f, beat * 0.5f,
            2.0f, 0.7f);
  }
}

// Adds one bar of melody. The caller keeps degree, the position on the scale, from bar to bar so
// the line continues where it stopped.
void Melody(Buffer& b, float t, float beat, const Chord& c, const Piece& p, int* degree) {
  const int scale[7] = {0, 2, 3, 5, 7, 8, 10};  // natural minor over the piece's key
  const int key = p.bars[0].root;
  for (int i = 0; i < 8; ++i) {
    // Maps the random number to 0..1, so a density of 0.6 plays about six eighths in ten.
    if ((RandomUnit() * 0.5f + 0.5f) > p.melodyDensity) continue;
    *degree += static_cast<int>(std::lround(RandomUnit() * 2.0f));
    // Turns the line back at the edges, which keeps degree within 0..9.
    if (*degree < 0) *degree = 1;
    if (*degree > 9) *degree = 8;
    // Strong beats land on chord notes.
    int note = key + 24 + 12 * (*degree / 7) + scale[*degree % 7];
    if (i % 4 == 0) note = Triad(c)[(*degree) % 3] + 24 + (note - key > 12 ? 12 : 0);
    const float len = beat * (i % 2 ? 0.5f : 0.9f);
    AddTone(b, t + beat * 0.5f * i, len, Midi(static_cast<float>(note)), Midi(static_cast<float>(note)),
            p.lead, 0.11f, {0.01f, len * 0.8f}, 5.5f, 0.005f);
  }
}

void Drums(Buffer& b, float t, float beat) {
  for (int i = 0; i < 4; ++i) {
    const float at = t + beat * i;
    if (i % 2 == 0) AddTone(b, at, 0.25f, 130.0f, 45.0f, Wave::Sine, 0.5f, {0.002f, 0.08f});
    else AddNoise(b, at, 0.2f, 0.22f, {0.001f, 0.06f}, 5000.0f, 2000.0f, 700.0f);
    AddNoise(b, at + beat * 0.5f, 0.05f, 0.08f, {0.001f, 0.015f}, 9000.0f, 9000.0f, 5000.0f);
  }
}

bool Render(const Piece& p, const std::string& folder) {
  // Each piece has its own seed, so its melody and noise don't depend on the pieces rendered
  // before it.
  SeedRandom(p.seed);
  const float beat = 60.0f / p.bpm;
  const float bar = beat * 4.0f;
  const int totalBars = static_cast<int>(p.bars.size()) * p.repeats;
  const auto loop = static_cast<std::size_t>(bar * totalBars * kRate);
  // Two spare bars catch what still rings after the loop. At 100 bpm a bar is 2.4 s, so 12 bars
  // loop at 28.8 s in a 33.6 s buffer.
  Buffer b(bar * (totalBars + 2));
  int degree = 4;
  for (int i = 0; i < totalBars; ++i) {
    const Chord& c = p.bars[i % p.bars.size()];
    const float t = bar * i;
    // The first round has pad and bass alone; the other parts join from the second.
    const int round = i / static_cast<int>(p.bars.size());
    Pad(b, t, bar, c);
    Bass(b, t, beat, c, p.drums);
    if (p.arpeggio && round > 0) Arp(b, t, beat, c);
    if (p.melodyDensity > 0.0f && round != 0) Melody(b, t, beat, c, p, &degree);
    if (p.drums && round > 0) Drums(b, t, beat);
  }
  // Folding adds samples together and can raise the peak, so the level is set afterwards.
  FoldTail(b, loop);
  Normalise(b, 0.8f);
  return WriteOggVorbis(folder + "/" + p.file, b, 0.4f);
}

}  // namespace

bool MakeMusic(const std::string& folder) {
  const std::vector<Piece> pieces = {
      {"music_menu.ogg", 84.0f, {{45, true}, {41, false}, {48, false}, {43, false}}, 2, false,
       true, 0.45f, Wave::Triangle, 11},
      {"music_map.ogg", 100.0f, {{38, true}, {43, false}, {41, false}, {45, true}}, 3, false,
       true, 0.55f, Wave::Square, 23},
      {"music_level1.ogg", 124.0f, {{40, true}, {36, false}, {43, false}, {38, false}}, 4, true,
       true, 0.6f, Wave::Square, 37},
      {"music_level2.ogg", 112.0f, {{36, true}, {44, false}, {39, false}, {43, false}}, 4, true,
       true, 0.5f, Wave::Triangle, 41},
      {"music_dialog.ogg", 76.0f, {{41, false}, {38, true}, {46, false}, {48, false}}, 2, false,
       true, 0.3f, Wave::Sine, 53},
  };
  bool ok = true;
  for (const Piece& p : pieces) ok = Render(p, folder) && ok;
  return ok;
}
