#pragma once

#include <cstdint>

class CObjectManager;
class CPlayerInfo;

// What the bottom panel knows of each of the three super-bonuses: the player record's flag, the
// icon, the key that fires it, its effects and sound, and what firing does.
struct SuperBonusSpec {
    const char* name;
    int32_t CPlayerInfo::*flag;
    const char* icon;
    float size;  // the icon is square
    float x, y;
    int32_t frames;  // down the icon's picture
    uint8_t key;     // key code of 1, 2 or 3 on the main keyboard
    const char* appearEffect;    // at (x, 583), when the bonus becomes available
    const char* activateEffect;  // at the screen centre, at the same time
    const char* timerEffect;     // at (x, 583), kept while the bonus is available
    const char* fireEffect;      // at (x, 583), one layer up, when fired
    const char* fireSound;
    bool timerPlaysOut;  // ending the timer effect lets its particles play out
    bool soundFirst;     // on firing: the sound before the effect
    void (*fire)(CObjectManager* scene, CPlayerInfo* player);
};

constexpr int kSuperBonusCount = 3;
// Recolour, lava, gold: the order the panel serves them in.
extern const SuperBonusSpec kSuperBonuses[kSuperBonusCount];
