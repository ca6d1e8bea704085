/*
 * Reads three whole numbers from an ini file into floats and hands out one shared object holding
 * them.
 */
#include "chain/config.h"

#include "data/ini_file.h"

namespace {

constexpr const char* kSection = "parameter";
constexpr int kDefault = 2;

float ReadWeight(const char* path, const char* key)
{
    // The number passes through unsigned, so a negative entry becomes a huge weight: -1 gives
    // about 4.29e9.
    return static_cast<float>(static_cast<unsigned>(ReadIniInt(path, kSection, key, kDefault)));
}

}  // namespace

CConfig* CConfig::Create()
{
    return new CConfig();
}

CConfig::CConfig(const char* path)
{
    Read(path);
}

void CConfig::Read(const char* path)
{
    bonusWeight = ReadWeight(path, "bonusWeight");
    speedBall = ReadWeight(path, "speedBall");
    ballWeight = ReadWeight(path, "ballWeight");
}

CConfig* GetConfig()
{
    static CConfig* config = CConfig::Create();
    return config;
}
