#pragma once

#include <cstdint>

// One difficulty's block of a level's settings: 29 words, each named by its key in
// "Gonfig\gameplay.txt". Word 7 has no key; the level copies it into each chain's start record.
struct DifficultyParams {
  std::int32_t COUNT_BALL = 20;                     // 0
  std::int32_t COLOR_BALL = 4;                      // 1
  float BEGIN_SPEED = 0;                            // 2
  std::int32_t FON_DISTANCE_FOR_NORMAL_SPEED = 0;   // 3
  std::int32_t DEST_FOR_BONUS = 0;                  // 4
  float NORMAL_SPEED = 0;                           // 5
  float END_SPEED = 0;                              // 6
  float reserved7 = 0;                              // 7
  float CHAIN_TIME = 120.0f;                        // 8
  float INC_KOLBA = 0;                              // 9, always a whole number
  float COIN_AVERAGE = 0;                           // 10
  float BONUS_AVERAGE = 0;                          // 11
  float CRYSTALS_AVERAGE = 0;                       // 12
  std::int32_t EQUAL_BALL = 0;                      // 13
  float SCORE_LEVEL = 0;                            // 14
  float BOSS_TIME_FIRE = 0;                         // 15
  float BOSS_TIME_ACCELERATION = 0;                 // 16
  float BOSS_TIME_CREISER = 0;                      // 17
  float BOSS_TIME_CREISER_MAX = 0;                  // 18
  float BOSS_GREEN_SPEED = 0;                       // 19
  float BOSS_GREEN_DEGSEC = 0;                      // 20
  float BOSS_BLACK_SPEED = 0;                       // 21
  float BOSS_BLACK_DEGSEC = 0;                      // 22
  float BOSS_CYAN_SPEED = 0;                        // 23
  float BOSS_CYAN_DEGSEC = 0;                       // 24
  float BOSS_RED_SPEED = 0;                         // 25
  float BOSS_BLUE_SPEED = 0;                        // 26
  float BOSS_YELLOW_DEGSEC = 0;                     // 27
  float BOSS_YELLOW_SPEED = 0;                      // 28
};
static_assert(sizeof(DifficultyParams) == 29 * 4);

// How a key's word takes its numbers.
enum class ParamKind { kInt, kWholeFloat, kFloat };

struct ParamKey {
  const char* key;
  int word;
  ParamKind kind;
  std::int32_t DifficultyParams::*intField;
  float DifficultyParams::*floatField;
};

// The 28 keys of the settings file, in word order.
const ParamKey* ParamKeys();
int ParamKeyCount();
// Null when the name is no key (exact case).
const ParamKey* FindParamKey(const char* name);

// Stores a number into the key's word by the word's kind (truncating toward zero where the word
// holds whole numbers); reads it back as a double.
void SetParamWord(DifficultyParams& params, const ParamKey& key, double value);
double GetParamWord(const DifficultyParams& params, const ParamKey& key);
