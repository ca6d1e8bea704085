#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_backend.h"
#include "sound/sound_instance.h"
#include "sound/sound_list.h"

// Plays the game's sounds and music by their key in "Gonfig\sounds.lst": loads the list one entry
// per LoadNext, queues sounds that PlaySound asks for and starts them at the next Update, which
// also carries out pause, resume and stop requests, runs fades and applies the player's volumes.
class CSoundManager {
public:
  struct SampleRecord {
    std::string file;
    float fadeIn = 0.0f;
    float extra = 0.0f;
    float length = 0.0f;
    float volume = 100.0f;
    bool music = false;
    int sample = 0;
  };
  struct Volumes {
    float music = 1.0f;
    float sound = 1.0f;
    bool off = false;
  };
  // Reads a file of the data file by its backslash path; false when it is missing.
  using FileLoader = std::function<bool(const std::string& path, std::vector<std::uint8_t>*)>;
  using VolumeSource = std::function<Volumes()>;

  // Null backend: Init opens the platform's audio (silent when there is no device). Null
  // loader: the packed data file. Null volumes: the live player record.
  explicit CSoundManager(std::unique_ptr<IAudioBackend> backend = nullptr,
                         FileLoader loader = nullptr, VolumeSource volumes = nullptr);
  ~CSoundManager();
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  // The window is kept for the audio library's sake; the start-up runs once. Always 1.
  int Init(void* window = nullptr);
  // Loads the next entry: the count loaded so far, -1 once the list is done.
  int LoadNext();

  CSoundInstance PlaySound(const std::string& key);
  CSoundInstance PlaySoundEx(const std::string& key, int loop);
  // Once a frame with the mode's frame delta in game seconds. Always 1.
  int Update(float dt);

  // The window's focus: losing it pauses every sound, regaining it resumes those the game
  // itself has not paused.
  void OnFocusLost();
  void OnFocusGained();

  const SampleRecord* FindSample(const std::string& key) const;
  bool HasMusic(const std::string& key) const { return m_music.count(key) != 0; }
  std::size_t InstanceCount() const { return m_order.size(); }
  // The volume last given to the channel, 0..1 (tests and diagnostics).
  float ChannelVolume(const CSoundInstance& instance) const;
  // Hears the key of every sound started (tests). Returns the listener it replaces.
  using StartListener = std::function<void(const std::string& key, bool loop)>;
  StartListener SetStartListener(StartListener listener);

private:
  friend class CSoundInstance;
  struct Instance {
    std::uint32_t generation = 1;
    bool alive = false;
    int sample = 0;
    int channel = 0;
    float fadeIn = 0.0f;
    float extra = 0.0f;
    float length = 0.0f;
    float volume = 100.0f;
    bool loop = false;
    bool music = false;
    bool started = false;
    bool stateChange = false;
    bool stopRequest = false;
    bool paused = false;
    float elapsed = 0.0f;
    float fadeOutRemaining = -1.0f;
    float fadeOutTotal = 0.0f;
    float fadeOutFrom = 0.0f;
    float appliedVolume = 0.0f;
    std::string key;
  };

  Instance* Find(const CSoundInstance& handle);
  const Instance* Find(const CSoundInstance& handle) const;
  CSoundInstance Start(const std::string& key, bool loop);
  // Percent before the player's volumes: the entry volume, its fade-in, a running fade-out.
  float Level(const Instance& inst) const;
  void ApplyVolume(Instance& inst);
  void ApplyPause(Instance& inst);
  void Release(std::uint32_t slot);
  bool LoadEntry(const SoundListEntry& entry);

  std::unique_ptr<IAudioBackend> m_backend;
  FileLoader m_loader;
  VolumeSource m_volumes;
  StartListener m_startListener;
  void* m_window = nullptr;
  bool m_initialised = false;
  bool m_outputPaused = false;
  std::vector<SoundListEntry> m_list;
  std::size_t m_nextEntry = 0;
  bool m_listDone = true;
  int m_loaded = 0;
  std::map<std::string, SampleRecord> m_samples;
  std::map<std::string, SampleRecord> m_music;
  std::vector<Instance> m_slots;
  std::vector<std::uint32_t> m_freeSlots;
  std::vector<std::uint32_t> m_order;  // live instances in order of creation
};

// The game's sound manager, made on first use and kept for the whole run.
CSoundManager* GetSoundManager();
