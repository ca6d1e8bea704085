#pragma once

// The tuning numbers of "conf.ini" (section "parameter"), read once at start-up from the game's
// working folder. Only bonusWeight changes the game: the fall acceleration of a falling bonus.
class CConfig {
public:
    static constexpr const char* kFileName = "conf.ini";

    static CConfig* Create();
    explicit CConfig(const char* path = kFileName);

    void Read(const char* path);

    float bonusWeight = 2.0f;
    float speedBall = 2.0f;
    float ballWeight = 2.0f;
};

// The one settings object, made on first use and kept for the whole run.
CConfig* GetConfig();
