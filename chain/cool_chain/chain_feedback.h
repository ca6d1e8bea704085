#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CObjectManager;

// What a chain tells the player besides its balls: sounds by key, the floating score of a
// burst and screen shakes by name. Tests listen in through a recorder.
struct ChainFeedbackRecorder {
  std::function<void(const std::string& key)> sound;
  std::function<void(float x, float y, int32_t points)> scoreHint;
  std::function<void(const std::string& name)> shake;
};
void SetChainFeedbackRecorder(ChainFeedbackRecorder recorder);

void PlayChainSound(const std::string& key);
// The scene's shake of that name ("Gonfig\drozh.txt"); an unknown name shakes nothing.
void StartChainShake(CObjectManager* scene, const std::string& name);
// The floating score (CHint) at (x, y): points / 10 go to the player's score as it is made. Without
// a scene to show it in, the score still gets its share.
void ShowScoreHint(CObjectManager* scene, float x, float y, int32_t points);
