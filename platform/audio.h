#pragma once

#include <memory>

#include "sound/audio_backend.h"

// The audio output of the game through SDL_mixer. Without a usable device (no sound card, no
// server) it hands back the silent backend, and the game runs without sound.
std::unique_ptr<IAudioBackend> OpenPlatformAudio();

// The SDL_mixer backend alone; null when no device opens.
std::unique_ptr<IAudioBackend> OpenMixerAudio();
