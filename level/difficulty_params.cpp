/*
 * Binds setting names to members of DifficultyParams through one table of member pointers. The
 * settings reader looks a key up once with FindParamKey, then writes and reads the word with
 * SetParamWord and GetParamWord, so it needs no code per key. The row's kind decides both which
 * pointer is followed and how a number is converted.
 */
#include "level/difficulty_params.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using D = DifficultyParams;
constexpr ParamKind I = ParamKind::kInt, F = ParamKind::kFloat;

// A kInt row fills the int pointer and the other kinds fill the float pointer; the unused one is
// null. Kind and pointer must agree, since the accessors follow the pointer by kind without
// testing it.
const ParamKey kKeys[] = {
    {"COUNT_BALL", 0, I, &D::COUNT_BALL, nullptr},
    {"COLOR_BALL", 1, I, &D::COLOR_BALL, nullptr},
    {"BEGIN_SPEED", 2, F, nullptr, &D::BEGIN_SPEED},
    {"FON_DISTANCE_FOR_NORMAL_SPEED", 3, I, &D::FON_DISTANCE_FOR_NORMAL_SPEED, nullptr},
    {"DEST_FOR_BONUS", 4, I, &D::DEST_FOR_BONUS, nullptr},
    {"NORMAL_SPEED", 5, F, nullptr, &D::NORMAL_SPEED},
    {"END_SPEED", 6, F, nullptr, &D::END_SPEED},
    {"CHAIN_TIME", 8, F, nullptr, &D::CHAIN_TIME},
    {"INC_KOLBA", 9, ParamKind::kWholeFloat, nullptr, &D::INC_KOLBA},
    {"COIN_AVERAGE", 10, F, nullptr, &D::COIN_AVERAGE},
    {"BONUS_AVERAGE", 11, F, nullptr, &D::BONUS_AVERAGE},
    {"CRYSTALS_AVERAGE", 12, F, nullptr, &D::CRYSTALS_AVERAGE},
    {"EQUAL_BALL", 13, I, &D::EQUAL_BALL, nullptr},
    {"SCORE_LEVEL", 14, F, nullptr, &D::SCORE_LEVEL},
    {"BOSS_TIME_FIRE", 15, F, nullptr, &D::BOSS_TIME_FIRE},
    {"BOSS_TIME_ACCELERATION", 16, F, nullptr, &D::BOSS_TIME_ACCELERATION},
    {"BOSS_TIME_CREISER", 17, F, nullptr, &D::BOSS_TIME_CREISER},
    {"BOSS_TIME_CREISER_MAX", 18, F, nullptr, &D::BOSS_TIME_CREISER_MAX},
    {"BOSS_GREEN_SPEED", 19, F, nullptr, &D::BOSS_GREEN_SPEED},
    {"BOSS_GREEN_DEGSEC", 20, F, nullptr, &D::BOSS_GREEN_DEGSEC},
    {"BOSS_BLACK_SPEED", 21, F, nullptr, &D::BOSS_BLACK_SPEED},
    {"BOSS_BLACK_DEGSEC", 22, F, nullptr, &D::BOSS_BLACK_DEGSEC},
    {"BOSS_CYAN_SPEED", 23, F, nullptr, &D::BOSS_CYAN_SPEED},
    {"BOSS_CYAN_DEGSEC", 24, F, nullptr, &D::BOSS_CYAN_DEGSEC},
    {"BOSS_RED_SPEED", 25, F, nullptr, &D::BOSS_RED_SPEED},
    {"BOSS_BLUE_SPEED", 26, F, nullptr, &D::BOSS_BLUE_SPEED},
    {"BOSS_YELLOW_DEGSEC", 27, F, nullptr, &D::BOSS_YELLOW_DEGSEC},
    {"BOSS_YELLOW_SPEED", 28, F, nullptr, &D::BOSS_YELLOW_SPEED},
};

// Truncation toward zero that stays defined for values no int32 can hold.
std::int32_t TruncatedInt(double value) {
  // Only NaN differs from itself, and casting it to an integer is undefined.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

const ParamKey* ParamKeys() { return kKeys; }
int ParamKeyCount() { return static_cast<int>(sizeof kKeys / sizeof kKeys[0]); }

const ParamKey* FindParamKey(const char* name) {
  for (const ParamKey& k : kKeys) {
    if (std::strcmp(k.key, name) == 0) return &k;
  }
  return nullptr;
}

// For 12.9 a kInt word gets 12, a kWholeFloat word 12.0 and a kFloat word the nearest float to
// 12.9; -1.5 becomes -1 in the first two.
void SetParamWord(DifficultyParams& params, const ParamKey& key, double value) {
  switch (key.kind) {
    case ParamKind::kInt: params.*key.intField = TruncatedInt(value); break;
    case ParamKind::kWholeFloat: params.*key.floatField = static_cast<float>(std::trunc(value)); break;
    case ParamKind::kFloat: params.*key.floatField = static_cast<float>(value); break;
  }
}

// kWholeFloat and kFloat both live in float members, so one test picks the pointer.
double GetParamWord(const DifficultyParams& params, const ParamKey& key) {
  return key.kind == ParamKind::kInt ? params.*key.intField : params.*key.floatField;
}
