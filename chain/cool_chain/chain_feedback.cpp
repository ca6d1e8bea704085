/*
 * Passes each chain event first to the recorder's callback, if one is set, and then to the real
 * sound, shake or score, so a listener is told even when there is no scene. One recorder serves
 * the whole program, and setting another replaces all three callbacks.
 */
#include "chain/cool_chain/chain_feedback.h"

#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/panel/hint.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

namespace {

ChainFeedbackRecorder& Recorder() {
  static ChainFeedbackRecorder recorder;
  return recorder;
}

}  // namespace

void SetChainFeedbackRecorder(ChainFeedbackRecorder recorder) { Recorder() = std::move(recorder); }

void PlayChainSound(const std::string& key) {
  if (Recorder().sound) Recorder().sound(key);
  GetSoundManager()->PlaySound(key);
}

void StartChainShake(CObjectManager* scene, const std::string& name) {
  if (Recorder().shake) Recorder().shake(name);
  if (scene) scene->StartShake(name);
}

void ShowScoreHint(CObjectManager* scene, float x, float y, int32_t points) {
  if (Recorder().scoreHint) Recorder().scoreHint(x, y, points);
  auto* hint = scene ? dynamic_cast<CHint*>(scene->CreateObject(CHint::kLayer, kTypeHint, 0)) : nullptr;
  if (hint) {
    hint->Init(x, y, points, 0);
    return;
  }
  // No hint could be made, so the share is added here: 259 points give 25, as the integer division
  // drops the rest.
  CSmoothValue& score = GetPlayerInfo()->score;
  score.SetTarget(score.target + static_cast<float>(points / 10));
}
