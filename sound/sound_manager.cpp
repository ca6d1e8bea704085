/*
 * Loads the listed sounds and carries each playback from request to release. A play request only
 * fills a slot and queues it in m_order, and the requests made through a handle only set flags
 * there; Update turns both into backend calls, while focus changes reach the backend at once.
 * Slots are reused, so slot and handle both carry a generation number that tells an old handle
 * from the sound now living there. Init comes first, then LoadNext until it returns -1; a key can
 * be played once its entry is loaded.
 */
#include "sound/sound_manager.h"

#include <algorithm>

#include "data/packed_file.h"
#include "engine/log.h"
#include "platform/audio.h"
#include "profile/profile_manager.h"

namespace {

constexpr const char* kListPath = "Gonfig\\sounds.lst";

bool LoadPackedFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  return OpenPackedStream(path, bytes);
}

// Asked for again whenever a volume is applied, so a changed setting is heard at the next update.
CSoundManager::Volumes PlayerVolumes() {
  const CPlayerInfo* p = GetPlayerInfo();
  return {p->musicVolume, p->soundVolume, p->soundOff != 0};
}

}  // namespace

CSoundManager::CSoundManager(std::unique_ptr<IAudioBackend> backend, FileLoader loader,
                             VolumeSource volumes)
    : m_backend(std::move(backend)),
      m_loader(loader ? std::move(loader) : FileLoader(&LoadPackedFile)),
      m_volumes(volumes ? std::move(volumes) : VolumeSource(&PlayerVolumes)) {}

CSoundManager::~CSoundManager() = default;

int CSoundManager::Init(void* window) {
  m_window = window;
  // A second call only replaces the window; the list and the loading progress stay as they are.
  if (m_initialised) return 1;
  m_initialised = true;
  if (!m_backend) m_backend = OpenPlatformAudio();
  std::vector<std::uint8_t> text;
  // Without the list m_list stays empty, the first LoadNext returns -1 and every key is unknown.
  if (m_loader(kListPath, &text))
    m_list = ParseSoundList(std::string(text.begin(), text.end()));
  else
    Log("Load sound list: %s fail", kListPath);
  m_nextEntry = 0;
  m_loaded = 0;
  m_listDone = false;
  return 1;
}

int CSoundManager::LoadNext() {
  if (m_listDone || m_nextEntry >= m_list.size()) {
    m_listDone = true;
    return -1;
  }
  // An entry that fails leaves the count as it was, so only -1 means the end. Three entries of
  // which the second fails give 1, 1, 2 and then -1.
  if (LoadEntry(m_list[m_nextEntry++])) ++m_loaded;
  return m_loaded;
}

bool CSoundManager::LoadEntry(const SoundListEntry& entry) {
  std::vector<std::uint8_t> bytes;
  if (!m_loader("Sounds\\" + entry.file, &bytes)) {
    Log("Load sound: %s fail", entry.key.c_str());
    return false;
  }
  // The fields are filled by position, and SampleRecord has extra before length while
  // SoundListEntry has them the other way round. All are floats, so a swap would compile
  // unnoticed.
  SampleRecord record{entry.file, entry.fadeIn, entry.extra, entry.length, entry.volume,
                      entry.music, 0};
  if (IsTrackerMusicFile(entry.file)) {
    record.sample = m_backend->LoadMusic(bytes);
    if (!record.sample) {
      Log("Load sound: %s fail", entry.key.c_str());
      return false;
    }
    // Kept apart from m_samples: HasMusic sees this key, FindSample and the play calls do not. The
    // music flag is another matter, as it only chooses which player volume applies.
    m_music[entry.key] = record;
    return true;
  }
  record.sample = m_backend->LoadSample(bytes);
  if (!record.sample) {
    Log("Load sound: %s fail", entry.key.c_str());
    return false;
  }
  // The result may still be negative when the backend does not know the length.
  if (record.length < 0.0f) record.length = m_backend->SampleLength(record.sample);
  m_samples[entry.key] = record;
  return true;
}

const CSoundManager::SampleRecord* CSoundManager::FindSample(const std::string& key) const {
  auto it = m_samples.find(key);
  return it == m_samples.end() ? nullptr : &it->second;
}

// An unknown key gives an empty handle, with no log line and no call to the listener.
CSoundInstance CSoundManager::PlaySound(const std::string& key) {
  const SampleRecord* record = FindSample(key);
  return record ? Start(key, false) : CSoundInstance();
}

CSoundInstance CSoundManager::PlaySoundEx(const std::string& key, int loop) {
  return FindSample(key) ? Start(key, loop != 0) : CSoundInstance();
}

CSoundManager::StartListener CSoundManager::SetStartListener(StartListener listener) {
  StartListener old = std::move(m_startListener);
  m_startListener = std::move(listener);
  return old;
}

// The key must be in m_samples, or at() throws; both callers check with FindSample first. The
// sound has no channel until the next Update.
CSoundInstance CSoundManager::Start(const std::string& key, bool loop) {
  if (m_startListener)
    m_startListener(key, loop);
  const SampleRecord& record = m_samples.at(key);
  std::uint32_t slot;
  if (!m_freeSlots.empty()) {
    slot = m_freeSlots.back();
    m_freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  Instance& inst = m_slots[slot];
  // The generation has to survive the reset. If it went back to 1, the handle of the slot's first
  // sound would match again and control a stranger.
  const std::uint32_t generation = inst.generation;
  inst = Instance{};
  inst.generation = generation;
  inst.alive = true;
  inst.sample = record.sample;
  inst.fadeIn = record.fadeIn;
  inst.extra = record.extra;
  inst.length = record.length;
  inst.volume = record.volume;
  inst.loop = loop;
  inst.music = record.music;
  inst.key = key;
  m_order.push_back(slot);
  return CSoundInstance(this, slot, generation);
}

CSoundManager::Instance* CSoundManager::Find(const CSoundInstance& handle) {
  if (handle.m_manager != this || handle.m_slot >= m_slots.size()) return nullptr;
  Instance& inst = m_slots[handle.m_slot];
  return inst.alive && inst.generation == handle.m_generation ? &inst : nullptr;
}

const CSoundManager::Instance* CSoundManager::Find(const CSoundInstance& handle) const {
  // The cast is sound because the other overload only looks the slot up and changes nothing.
  return const_cast<CSoundManager*>(this)->Find(handle);
}

// A slot released at generation 1 goes on as 2, so handles holding 1 no longer match. The caller
// must also take the slot out of m_order, or it would be updated while free or queued twice.
void CSoundManager::Release(std::uint32_t slot) {
  Instance& inst = m_slots[slot];
  inst.alive = false;
  ++inst.generation;  // every handle of this sound is dead from now on
  m_freeSlots.push_back(slot);
}

float CSoundManager::Level(const Instance& inst) const {
  // A fade-out replaces the entry volume and the fade-in altogether. Begun at 50 over 2 seconds,
  // it stands at 1.5 / 2 * 50 = 37.5 after half a second.
  if (inst.fadeOutTotal > 0.0f)
    return std::max(inst.fadeOutRemaining, 0.0f) / inst.fadeOutTotal * inst.fadeOutFrom;
  float v = inst.volume;
  // Volume 80 with a fade-in of 2 seconds gives 20 after half a second. A fade-in of 0 never
  // passes the test, so there is no division by zero.
  if (inst.elapsed < inst.fadeIn) v = inst.elapsed / inst.fadeIn * v;
  return v;
}

void CSoundManager::ApplyVolume(Instance& inst) {
  const Volumes player = m_volumes();
  float v = 0.0f;
  if (!player.off) {
    // Level is in percent and the player's volume a factor: 80 * 0.5 = 40, which reaches the
    // backend as 0.4.
    v = Level(inst) * (inst.music ? player.music : player.sound);
    v = std::clamp(v, 0.0f, 100.0f);
  }
  inst.appliedVolume = v / 100.0f;
  m_backend->SetVolume(inst.channel, inst.appliedVolume);
}

void CSoundManager::ApplyPause(Instance& inst) {
  // Either reason is enough to pause; the sound resumes only when both are gone.
  if (inst.paused || m_outputPaused)
    m_backend->Pause(inst.channel);
  else
    m_backend->Resume(inst.channel);
}

int CSoundManager::Update(float dt) {
  // Before Init there is no backend; queued sounds wait and their time does not run.
  if (!m_backend) return 1;
  for (std::size_t i = 0; i < m_order.size();) {
    const std::uint32_t slot = m_order[i];
    Instance& inst = m_slots[slot];
    if (!inst.started) {
      inst.started = true;
      inst.appliedVolume = 0.0f;
      // Started silent, then set to its real level at once, so a sound with a fade-in is not heard
      // at full volume first.
      inst.channel = m_backend->Play(inst.sample, inst.loop, 0.0f);
      if (inst.channel) {
        ApplyVolume(inst);
        if (m_outputPaused) m_backend->Pause(inst.channel);
      }
    }
    // Runs after the start, so a pause or stop requested while the sound was still queued takes
    // effect in this same update.
    if (inst.stateChange && inst.channel) {
      inst.stateChange = false;
      ApplyPause(inst);
      if (inst.stopRequest) m_backend->Stop(inst.channel);
    }
    // Time runs on for a paused sound too, so a fade-out set on it still ends in a stop.
    inst.elapsed += dt;
    if (inst.fadeOutRemaining > 0.0f) {
      inst.fadeOutRemaining -= dt;
      // Ran out: silent now, stopped by the next update.
      if (inst.fadeOutRemaining <= 0.0f) inst.stateChange = inst.stopRequest = true;
    }
    if (inst.channel) ApplyVolume(inst);
    // Channel 0 means that the backend had none free; such a sound is dropped in the update that
    // tried to start it.
    if (!inst.channel || !m_backend->IsActive(inst.channel)) {
      Release(slot);
      m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(i));
      // The erase moved the next sound to index i, so i must not advance.
      continue;
    }
    ++i;
  }
  return 1;
}

void CSoundManager::OnFocusLost() {
  if (m_outputPaused) return;
  m_outputPaused = true;
  // Sounds still queued have no channel yet; Update pauses them right after starting them.
  for (std::uint32_t slot : m_order)
    if (m_slots[slot].channel) m_backend->Pause(m_slots[slot].channel);
}

void CSoundManager::OnFocusGained() {
  if (!m_outputPaused) return;
  m_outputPaused = false;
  for (std::uint32_t slot : m_order)
    if (m_slots[slot].channel && !m_slots[slot].paused) m_backend->Resume(m_slots[slot].channel);
}

float CSoundManager::ChannelVolume(const CSoundInstance& instance) const {
  const Instance* inst = Find(instance);
  return inst ? inst->appliedVolume : 0.0f;
}

bool CSoundInstance::IsAlive() const { return m_manager && m_manager->Find(*this); }

bool CSoundInstance::IsStarted() const {
  const auto* inst = m_manager ? m_manager->Find(*this) : nullptr;
  return inst && inst->started;
}

// Only the flags change here, so of a pause and a resume before the same update the later one
// wins.
CSoundInstance CSoundInstance::PauseChain(CSoundInstance instance) {
  if (auto* inst = instance.m_manager ? instance.m_manager->Find(instance) : nullptr) {
    inst->stateChange = true;
    inst->paused = true;
  }
  return instance;
}

CSoundInstance CSoundInstance::ResumeChain(CSoundInstance instance) {
  if (auto* inst = instance.m_manager ? instance.m_manager->Find(instance) : nullptr) {
    inst->stateChange = true;
    inst->paused = false;
  }
  return instance;
}

// The sound lives on until the next Update, so other copies of the handle stay alive until then,
// though the one returned is already empty.
CSoundInstance CSoundInstance::StopChain(CSoundInstance instance) {
  if (auto* inst = instance.m_manager ? instance.m_manager->Find(instance) : nullptr)
    inst->stateChange = inst->stopRequest = true;
  return CSoundInstance();
}

void CSoundInstance::SetFadeOut(CSoundInstance instance, float seconds) {
  auto* inst = instance.m_manager ? instance.m_manager->Find(instance) : nullptr;
  if (!inst) return;
  // With a total of 0 Level would ignore the fade and the countdown in Update would not run, so
  // the sound would never stop.
  if (seconds <= 0.0f) {
    inst->stateChange = inst->stopRequest = true;
    return;
  }
  // From where the sound is now, not from full volume.
  inst->fadeOutFrom = instance.m_manager->Level(*inst);
  inst->fadeOutRemaining = inst->fadeOutTotal = seconds;
}

CSoundManager* GetSoundManager() {
  // Never deleted, so a handle kept by a static object still points to a live manager while the
  // program exits.
  static CSoundManager* manager = new CSoundManager();
  return manager;
}
