// The sound effects: short, clean and each recognisable at a glance of the ear.
#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace {

// One output file. The length fixes the buffer, and whatever draw places beyond it is dropped by
// the synth. Amplitudes only balance the layers inside one effect, because MakeEffects scales each
// finished buffer to the same peak.
struct Effect {
  std::string file;
  float seconds;
  std::function<void(Buffer&)> draw;
};

// Notes are MIDI numbers, started one step apart; a step of 0 strikes them together as a chord.
// Each bell lasts five time constants, when it has decayed to e^-5, under 1% of its level, so its
// end isn't heard. With tau 0.12 that is 0.6 s.
void Arpeggio(Buffer& b, float t0, const std::vector<float>& notes, float step, float amp,
              float tau, float ratio = 3.5f, float index = 1.2f) {
  for (std::size_t i = 0; i < notes.size(); ++i)
    AddBell(b, t0 + step * i, tau * 5.0f, Midi(notes[i]), amp, tau, ratio, index);
}

// Size stretches only the noise, while pitch moves the tone and the bell. For pitch 180 and size
// 1.6 the noise lasts 0.56 s, the tone drops from 180 to 81 Hz and the bell sounds at 360 Hz.
void Burst(Buffer& b, float pitch, float size) {
  AddNoise(b, 0.0f, 0.35f * size, 0.8f, {0.002f, 0.07f * size}, 6000.0f, 500.0f);
  AddTone(b, 0.0f, 0.18f, pitch, pitch * 0.45f, Wave::Sine, 0.6f, {0.002f, 0.05f});
  AddBell(b, 0.01f, 0.3f, pitch * 2.0f, 0.2f, 0.06f, 1.41f, 2.0f);
}

// The attack takes half the duration, so the sound swells to its middle and then dies away. The
// cutoff glides between from and to, so swapping the two turns a rising sweep into a falling one,
// as the dialog sounds do.
void Whoosh(Buffer& b, float dur, float from, float to, float amp) {
  AddNoise(b, 0.0f, dur, amp, {dur * 0.5f, dur * 0.35f}, from, to, 200.0f);
}

// Each note is a square wave with a triangle an octave (12 semitones) below. Notes last 1.1 steps
// so that they overlap slightly, and the final one is held for its own length. With four notes,
// step 0.14 and last 0.9, the end comes at 0.42 + 0.9 = 1.32 s, which the caller's buffer must
// have room for.
void Fanfare(Buffer& b, const std::vector<float>& notes, float step, float last) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool final = i + 1 == notes.size();
    const float dur = final ? last : step * 1.1f;
    // A vibrato rate of 0 switches vibrato off in AddTone, so only the held note wavers.
    AddTone(b, step * i, dur, Midi(notes[i]), Midi(notes[i]), Wave::Square, 0.28f,
            {0.01f, final ? last * 0.4f : 0.15f}, final ? 5.5f : 0.0f, 0.006f);
    AddTone(b, step * i, dur, Midi(notes[i] - 12), Midi(notes[i] - 12), Wave::Triangle, 0.3f,
            {0.01f, final ? last * 0.4f : 0.15f});
  }
}

// The eight upgradeable bonuses, level 0..3: higher levels ring longer and brighter.
std::vector<Effect> UpgradeEffects() {
  std::vector<Effect> out;
  for (int lvl = 0; lvl < 4; ++lvl) {
    // Stretches lengths and decays with the level: 1, 1.25, 1.5 and 1.75. The lambdas below run
    // long after this loop has ended, so they capture k and lvl by value.
    const float k = 1.0f + 0.25f * lvl;
    const std::string n = std::to_string(lvl);
    out.push_back({"freeze" + n + ".wav", 1.0f * k, [=](Buffer& b) {
                     AddNoise(b, 0.0f, 0.4f, 0.5f, {0.001f, 0.08f}, 9000.0f, 3000.0f, 2500.0f);
                     // The two lower notes climb a semitone per level while the top one stays at
                     // 100, so the chord narrows: 88, 95, 100 at level 0 and 91, 98, 100 at level
                     // 3.
                     Arpeggio(b, 0.02f, {88.0f + lvl, 95.0f + lvl, 100.0f}, 0.06f, 0.35f,
                              0.12f * k, 2.76f, 1.5f);
                   }});
    out.push_back({"lightning" + n + ".wav", 0.8f * k, [=](Buffer& b) {
                     // More crackles with each level, 4 up to 10. They start 0.05 s apart but last
                     // 0.12 s, so they overlap. The tenth ends at 0.57 s, well inside the 1.4 s of
                     // level 3.
                     for (int i = 0; i < 4 + 2 * lvl; ++i)
                       AddNoise(b, 0.05f * i, 0.12f, 0.7f, {0.001f, 0.03f}, 8000.0f, 1500.0f);
                     // Vibrato at 37 Hz is too quick to hear as wavering and roughens the falling
                     // tone instead.
                     AddTone(b, 0.0f, 0.5f * k, 900.0f, 90.0f, Wave::Saw, 0.35f,
                             {0.002f, 0.15f * k}, 37.0f, 0.2f);
                   }});
    out.push_back({"destroy" + n + ".wav", 1.1f * k, [=](Buffer& b) {
                     // The noise stops 0.1 * k before the buffer does, so it fades by its own
                     // envelope and isn't cut.
                     AddNoise(b, 0.0f, 1.0f * k, 0.9f, {0.003f, 0.25f * k}, 3000.0f, 120.0f);
                     AddTone(b, 0.0f, 0.6f * k, 110.0f, 35.0f, Wave::Sine, 0.8f,
                             {0.002f, 0.2f * k});
                   }});
    out.push_back({"paint" + n + ".wav", 0.6f * k, [=](Buffer& b) {
                     AddNoise(b, 0.0f, 0.25f, 0.6f, {0.002f, 0.05f}, 2500.0f, 400.0f);
                     // One rising blip at level 0, four at level 3, each starting higher than the
                     // one before. The fourth ends at 0.29 + 0.15 = 0.44 s.
                     for (int i = 0; i <= lvl; ++i)
                       AddTone(b, 0.05f + 0.08f * i, 0.15f, 300.0f + 60.0f * i, 700.0f + 80.0f * i,
                               Wave::Sine, 0.45f, {0.005f, 0.05f});
                   }});
    out.push_back({"fire" + n + ".wav", 1.0f * k, [=](Buffer& b) {
                     // The slow attack and the cutoff opening from 400 to 4000 Hz make the sound
                     // flare up instead of striking.
                     AddNoise(b, 0.0f, 0.9f * k, 0.8f, {0.25f, 0.3f * k}, 400.0f, 4000.0f, 150.0f);
                     AddTone(b, 0.0f, 0.6f * k, 80.0f, 160.0f, Wave::Saw, 0.25f,
                             {0.15f, 0.25f * k});
                   }});
    // The length follows the number of beeps, not k. The bell comes one beat after the last beep,
    // at 0.45 s on level 3, and ends at 0.8 s with the buffer. On level 0 it would run to 0.53 s,
    // so the buffer trims its faint tail at 0.5 s and the closing fade in MakeEffects smooths the
    // cut.
    out.push_back({"crosshair" + n + ".wav", 0.5f + 0.1f * lvl, [=](Buffer& b) {
                     for (int i = 0; i < 2 + lvl; ++i)
                       AddTone(b, 0.09f * i, 0.07f, 1760.0f, 1760.0f, Wave::Square, 0.3f,
                               {0.002f, 0.04f});
                     AddBell(b, 0.09f * (2 + lvl), 0.35f, 2637.0f, 0.35f, 0.1f, 2.0f, 0.8f);
                   }});
    out.push_back({"stop" + n + ".wav", 0.9f * k, [=](Buffer& b) {
                     // Falls three octaves, from 880 to 110 Hz, with a slow wobble, over a bell
                     // that stays on one pitch.
                     AddTone(b, 0.0f, 0.8f * k, 880.0f, 110.0f, Wave::Triangle, 0.5f,
                             {0.01f, 0.3f * k}, 6.0f, 0.03f);
                     AddBell(b, 0.0f, 0.5f, 1320.0f, 0.25f, 0.15f, 1.0f, 0.5f);
                   }});
    out.push_back({"rewind" + n + ".wav", 0.9f * k, [=](Buffer& b) {
                     // Two sweeps joined end to end: the second starts at 0.4 * k, when the first
                     // stops, and at the same 1200 Hz, so they pass for one rise and fall. Change
                     // the two together.
                     AddTone(b, 0.0f, 0.4f * k, 200.0f, 1200.0f, Wave::Saw, 0.3f,
                             {0.01f, 0.3f * k}, 18.0f, 0.05f);
                     AddTone(b, 0.4f * k, 0.4f * k, 1200.0f, 300.0f, Wave::Saw, 0.2f,
                             {0.01f, 0.15f * k}, 18.0f, 0.05f);
                   }});
  }
  return out;
}

// The order of this table matters: noise draws from one shared random sequence, so adding, moving
// or lengthening a noise changes the samples of the noises after it. Tones and bells use no random
// numbers.
std::vector<Effect> Effects() {
  std::vector<Effect> e = {
      {"shot.wav", 0.25f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.14f, 950.0f, 260.0f, Wave::Square, 0.4f, {0.002f, 0.05f});
         AddNoise(b, 0.0f, 0.05f, 0.4f, {0.001f, 0.015f}, 7000.0f, 2000.0f, 1000.0f);
       }},
      {"click.wav", 0.1f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.06f, 1300.0f, 700.0f, Wave::Sine, 0.6f, {0.001f, 0.02f});
         AddNoise(b, 0.0f, 0.02f, 0.4f, {0.001f, 0.005f}, 8000.0f, 4000.0f, 2000.0f);
       }},
      {"swap.wav", 0.2f, [](Buffer& b) {
         // The second note starts as the first stops, and 930 / 620 = 1.5 puts it a fifth higher.
         AddTone(b, 0.0f, 0.07f, 620.0f, 660.0f, Wave::Triangle, 0.5f, {0.002f, 0.03f});
         AddTone(b, 0.07f, 0.09f, 930.0f, 990.0f, Wave::Triangle, 0.5f, {0.002f, 0.04f});
       }},
      {"rollin.wav", 1.6f, [](Buffer& b) {
         AddNoise(b, 0.0f, 1.6f, 0.7f, {0.5f, 0.5f}, 150.0f, 600.0f);
         AddTone(b, 0.0f, 1.6f, 55.0f, 82.0f, Wave::Saw, 0.35f, {0.6f, 0.5f}, 7.0f, 0.04f);
       }},
      {"coin_throw.wav", 0.6f, [](Buffer& b) {
         // A ratio of 3.01, just off a whole number, keeps the overtones slightly out of tune with
         // the note, which gives the ring of metal.
         AddBell(b, 0.0f, 0.5f, 1568.0f, 0.4f, 0.12f, 3.01f, 1.0f);
         AddBell(b, 0.06f, 0.5f, 2093.0f, 0.35f, 0.15f, 3.01f, 1.0f);
       }},
      {"coin.wav", 0.45f, [](Buffer& b) {
         // The first note has decayed only to about half when its 0.07 s are over. The short fade
         // in the synth's envelope ends it without a click as the higher note takes over.
         AddTone(b, 0.0f, 0.07f, 988.0f, 988.0f, Wave::Square, 0.35f, {0.001f, 0.1f});
         AddTone(b, 0.07f, 0.35f, 1319.0f, 1319.0f, Wave::Square, 0.35f, {0.001f, 0.12f});
       }},
      {"crystal.wav", 0.9f, [](Buffer& b) {
         // The ratio 2.76 puts the overtones well away from whole multiples of the note, which
         // sounds like glass. The other crystal and ice sounds use it too.
         Arpeggio(b, 0.0f, {96.0f, 100.0f, 103.0f, 108.0f}, 0.05f, 0.3f, 0.15f, 2.76f, 1.4f);
       }},
      {"crystal_enter.wav", 0.7f, [](Buffer& b) {
         Arpeggio(b, 0.0f, {91.0f, 98.0f, 103.0f}, 0.04f, 0.35f, 0.18f, 2.76f, 1.6f);
         AddNoise(b, 0.0f, 0.2f, 0.2f, {0.001f, 0.05f}, 10000.0f, 6000.0f, 3000.0f);
       }},
      {"gold_crash.wav", 1.0f, [](Buffer& b) {
         Burst(b, 180.0f, 1.6f);
         // The notes of combo.wav in reverse, so the run falls where that one climbs.
         Arpeggio(b, 0.05f, {84.0f, 79.0f, 76.0f, 72.0f}, 0.07f, 0.3f, 0.2f, 1.41f, 1.2f);
       }},
      {"combo.wav", 0.9f, [](Buffer& b) {
         Arpeggio(b, 0.0f, {72.0f, 76.0f, 79.0f, 84.0f}, 0.07f, 0.4f, 0.12f);
       }},
      {"flask_full.wav", 2.2f, [](Buffer& b) {
         // Four quiet saw tones form a sustained chord: at 0.15 each they add up to about 0.6,
         // leaving the bell run on top audible.
         for (float n : {60.0f, 64.0f, 67.0f, 72.0f})
           AddTone(b, 0.0f, 2.0f, Midi(n), Midi(n), Wave::Saw, 0.15f, {0.4f, 0.8f}, 5.0f, 0.004f);
         Arpeggio(b, 0.3f, {84.0f, 88.0f, 91.0f, 96.0f, 100.0f}, 0.08f, 0.25f, 0.2f);
       }},
      {"level_start.wav", 1.6f, [](Buffer& b) { Fanfare(b, {60, 64, 67, 72}, 0.14f, 0.9f); }},
      {"level_start_bonus.wav", 0.8f, [](Buffer& b) {
         Arpeggio(b, 0.0f, {79.0f, 83.0f, 86.0f, 91.0f}, 0.06f, 0.35f, 0.12f);
       }},
      {"level_end.wav", 2.4f, [](Buffer& b) { Fanfare(b, {67, 72, 76, 79, 84}, 0.16f, 1.5f); }},
      {"game_over.wav", 2.6f, [](Buffer& b) {
         const float notes[] = {67, 66, 65, 64};
         // Falls by semitones. The last note is held longer and sags by 3%, about half a semitone,
         // ending at 1.35 + 1.2 = 2.55 s of the 2.6.
         for (int i = 0; i < 4; ++i)
           AddTone(b, 0.45f * i, i == 3 ? 1.2f : 0.5f, Midi(notes[i]), Midi(notes[i]) * (i == 3 ? 0.97f : 1.0f),
                   Wave::Saw, 0.3f, {0.02f, i == 3 ? 0.6f : 0.3f}, 5.0f, 0.01f);
       }},
      {"life_lost.wav", 1.0f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.9f, 620.0f, 140.0f, Wave::Square, 0.35f, {0.005f, 0.4f}, 9.0f, 0.05f);
       }},
      {"warning.wav", 0.7f, [](Buffer& b) {
         for (int i = 0; i < 2; ++i)
           AddTone(b, 0.3f * i, 0.25f, 1046.0f, 1046.0f, Wave::Square, 0.3f, {0.005f, 0.15f});
       }},
      {"heartbeat.wav", 0.9f, [](Buffer& b) {
         // The second beat is lower and softer, and starts 0.04 s after the first has ended.
         AddTone(b, 0.0f, 0.18f, 90.0f, 50.0f, Wave::Sine, 0.9f, {0.004f, 0.06f});
         AddTone(b, 0.22f, 0.18f, 80.0f, 45.0f, Wave::Sine, 0.7f, {0.004f, 0.06f});
       }},
      {"boss_hit.wav", 1.2f, [](Buffer& b) {
         AddNoise(b, 0.0f, 1.0f, 0.9f, {0.002f, 0.3f}, 2500.0f, 100.0f);
         AddTone(b, 0.0f, 0.8f, 160.0f, 40.0f, Wave::Saw, 0.5f, {0.002f, 0.3f});
       }},
      {"boss_ball.wav", 0.7f, [](Buffer& b) { Whoosh(b, 0.6f, 300.0f, 3000.0f, 0.8f); }},
      {"boss_shot.wav", 0.45f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.4f, 1600.0f, 180.0f, Wave::Saw, 0.4f, {0.002f, 0.15f});
       }},
      // The boss's shots by colour: green chirps, blue wobbles, the bolt crackles, black thuds
      // twice, turquoise pings three times, yellow swishes.
      {"boss_shot_green.wav", 0.5f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.35f, 300.0f, 1400.0f, Wave::Sine, 0.45f, {0.002f, 0.12f}, 28.0f, 0.08f);
         AddBell(b, 0.05f, 0.3f, 900.0f, 0.25f, 0.08f, 1.5f, 2.5f);
       }},
      {"boss_shot_blue.wav", 0.6f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.5f, 700.0f, 220.0f, Wave::Triangle, 0.5f, {0.004f, 0.2f}, 11.0f, 0.15f);
         AddNoise(b, 0.0f, 0.3f, 0.25f, {0.01f, 0.1f}, 1500.0f, 400.0f);
       }},
      {"boss_shot_bolt.wav", 0.7f, [](Buffer& b) {
         // Six crackles 0.04 s apart, each 0.1 s long, run together and end at 0.3 s. The falling
         // tone carries on to 0.45 s.
         for (int i = 0; i < 6; ++i)
           AddNoise(b, 0.04f * i, 0.1f, 0.6f, {0.001f, 0.025f}, 9000.0f, 2500.0f, 1200.0f);
         AddTone(b, 0.0f, 0.45f, 2400.0f, 120.0f, Wave::Saw, 0.35f, {0.001f, 0.12f}, 55.0f, 0.25f);
       }},
      {"boss_shot_black.wav", 0.6f, [](Buffer& b) {
         // The thuds start 0.16 s apart and last 0.3 s, so the second begins over the tail of the
         // first.
         for (int i = 0; i < 2; ++i) {
           AddTone(b, 0.16f * i, 0.3f, 220.0f, 55.0f, Wave::Sine, 0.8f, {0.002f, 0.09f});
           AddNoise(b, 0.16f * i, 0.12f, 0.4f, {0.001f, 0.04f}, 1800.0f, 300.0f);
         }
       }},
      {"boss_shot_turquoise.wav", 0.6f, [](Buffer& b) {
         for (int i = 0; i < 3; ++i) AddBell(b, 0.09f * i, 0.3f, 1300.0f + 260.0f * i, 0.3f, 0.07f, 2.0f, 1.6f);
       }},
      {"boss_shot_yellow.wav", 0.6f, [](Buffer& b) {
         Whoosh(b, 0.45f, 1200.0f, 6000.0f, 0.5f);
         AddBell(b, 0.08f, 0.4f, 1760.0f, 0.3f, 0.12f, 1.0f, 1.8f);
       }},
      {"swing.wav", 0.35f, [](Buffer& b) { Whoosh(b, 0.3f, 500.0f, 2500.0f, 0.6f); }},
      {"freeze_crash.wav", 1.0f, [](Buffer& b) {
         AddNoise(b, 0.0f, 0.6f, 0.7f, {0.001f, 0.12f}, 10000.0f, 2500.0f, 3000.0f);
         // Multiplying by 5 modulo 7 visits each of the seven pitches once in a scattered order
         // (0, 5, 3, 1, 6, 4, 2), so the shards sound random without using the random sequence.
         for (int i = 0; i < 7; ++i)
           AddBell(b, 0.03f * i, 0.4f, 2000.0f + 350.0f * ((i * 5) % 7), 0.18f, 0.08f, 2.76f,
                   2.0f);
       }},
      {"lava_ready.wav", 1.0f, [](Buffer& b) {
         Arpeggio(b, 0.0f, {55.0f, 62.0f, 67.0f, 74.0f}, 0.09f, 0.4f, 0.15f, 1.0f, 2.5f);
       }},
      {"recolor_ready.wav", 1.0f, [](Buffer& b) {
         // The third note steps back down, so the run zigzags, unlike the two straight climbs
         // beside it.
         Arpeggio(b, 0.0f, {72.0f, 79.0f, 76.0f, 84.0f}, 0.08f, 0.35f, 0.15f, 2.0f, 1.0f);
       }},
      {"gold_ready.wav", 1.0f, [](Buffer& b) {
         Arpeggio(b, 0.0f, {84.0f, 88.0f, 91.0f, 96.0f}, 0.06f, 0.35f, 0.15f, 3.01f, 1.0f);
       }},
      {"lava_fire.wav", 2.0f, [](Buffer& b) {
         AddNoise(b, 0.0f, 2.0f, 0.8f, {0.6f, 0.8f}, 120.0f, 1800.0f);
         AddTone(b, 0.0f, 2.0f, 45.0f, 110.0f, Wave::Saw, 0.4f, {0.5f, 0.8f}, 4.0f, 0.05f);
       }},
      {"recolor_fire.wav", 1.5f, [](Buffer& b) {
         AddTone(b, 0.0f, 1.4f, 300.0f, 2400.0f, Wave::Triangle, 0.3f, {0.3f, 0.5f}, 11.0f, 0.03f);
         Arpeggio(b, 0.5f, {84.0f, 91.0f, 96.0f}, 0.1f, 0.25f, 0.2f, 2.0f, 1.0f);
       }},
      {"gold_fire.wav", 1.6f, [](Buffer& b) {
         // Steps of 3 modulo 5 give 1500, 2100, 1700, 2300 and 1900 Hz, then the same five again.
         // The last bell ends at 0.81 + 0.5 = 1.31 s.
         for (int i = 0; i < 10; ++i)
           AddBell(b, 0.09f * i, 0.5f, 1500.0f + 200.0f * ((i * 3) % 5), 0.25f, 0.1f, 3.01f, 1.0f);
       }},
      {"button_over.wav", 0.06f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.05f, 1900.0f, 1700.0f, Wave::Sine, 0.3f, {0.002f, 0.015f});
       }},
      {"button_up.wav", 0.12f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.1f, 700.0f, 500.0f, Wave::Triangle, 0.5f, {0.001f, 0.03f});
         AddNoise(b, 0.0f, 0.02f, 0.3f, {0.001f, 0.005f}, 6000.0f, 3000.0f, 1500.0f);
       }},
      {"button_small_over.wav", 0.05f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.04f, 2600.0f, 2400.0f, Wave::Sine, 0.25f, {0.001f, 0.01f});
       }},
      {"button_small_up.wav", 0.08f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.07f, 1100.0f, 900.0f, Wave::Triangle, 0.45f, {0.001f, 0.02f});
       }},
      {"loading_start.wav", 1.4f, [](Buffer& b) {
         Whoosh(b, 0.8f, 300.0f, 5000.0f, 0.5f);
         // A step of 0 sounds the three notes as one chord while the whoosh is still dying away.
         // The bells would ring for 1.5 s, but the buffer leaves them 0.9 s, by when they are down
         // to about 5%.
         Arpeggio(b, 0.5f, {72.0f, 76.0f, 79.0f}, 0.0f, 0.3f, 0.3f, 1.0f, 0.6f);
       }},
      {"stat_score.wav", 0.3f, [](Buffer& b) {
         AddTone(b, 0.0f, 0.06f, 1568.0f, 1568.0f, Wave::Square, 0.25f, {0.001f, 0.03f});
         AddTone(b, 0.08f, 0.15f, 2093.0f, 2093.0f, Wave::Square, 0.25f, {0.001f, 0.06f});
       }},
      {"stat_image.wav", 1.2f, [](Buffer& b) {
         Arpeggio(b, 0.0f, {79.0f, 84.0f, 88.0f, 91.0f}, 0.1f, 0.3f, 0.25f, 1.0f, 0.8f);
       }},
      {"dialog_open.wav", 0.5f, [](Buffer& b) { Whoosh(b, 0.45f, 400.0f, 3500.0f, 0.45f); }},
      {"dialog_close.wav", 0.5f, [](Buffer& b) { Whoosh(b, 0.45f, 3500.0f, 400.0f, 0.45f); }},
  };
  // Higher numbers burst higher, larger and longer: the pitch goes from 220 Hz at 1 to 378.4 Hz at
  // 5, and the size from 1.15 to 1.75. From 3 on a bell is added, two semitones higher each time.
  // The lambda captures i by value because it runs after the loop.
  for (int i = 1; i <= 5; ++i)
    e.push_back({"burst" + std::to_string(i) + ".wav", 0.5f + 0.06f * i, [i](Buffer& b) {
                   Burst(b, 220.0f * (1.0f + 0.18f * (i - 1)), 1.0f + 0.15f * i);
                   if (i >= 3) AddBell(b, 0.03f, 0.4f, Midi(72.0f + 2 * i), 0.2f, 0.1f, 2.0f, 1.0f);
                 }});
  for (Effect& u : UpgradeEffects()) e.push_back(std::move(u));
  return e;
}

}  // namespace

bool MakeEffects(const std::string& folder) {
  bool ok = true;
  // A fixed seed gives the same noise, and so the same files, on every run.
  SeedRandom(7);
  for (const Effect& effect : Effects()) {
    Buffer b(effect.seconds);
    effect.draw(b);
    // The fade comes before the scaling, so the peak is measured on the samples that are actually
    // written. It also smooths sounds that the buffer's end cuts off.
    FadeOutEnd(b, 0.01f);
    Normalise(b, 0.85f);
    // The write stands on the left of the and, so one failure doesn't stop the remaining files
    // from being written.
    ok = WriteWav(folder + "/" + effect.file, b) && ok;
  }
  return ok;
}
