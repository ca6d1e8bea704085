#pragma once

#include <cstddef>
#include <cstdint>

class CSoundManager;

// A caller's handle on one playing (or queued) sound. It stays safe to keep and use after the
// sound has ended: the manager checks it, and a handle of an ended sound does nothing.
// Compares with nullptr like a pointer: an empty or ended handle is null.
class CSoundInstance {
public:
  CSoundInstance() = default;
  CSoundInstance(std::nullptr_t) {}

  bool IsAlive() const;
  explicit operator bool() const { return IsAlive(); }
  friend bool operator==(const CSoundInstance& h, std::nullptr_t) { return !h.IsAlive(); }
  // The same sound (both empty counts as the same).
  friend bool operator==(const CSoundInstance& a, const CSoundInstance& b) {
    return a.m_manager == b.m_manager && a.m_slot == b.m_slot && a.m_generation == b.m_generation;
  }
  // Whether the update that starts it has run.
  bool IsStarted() const;

  // Requests for the next update. Pause and resume hand the handle back; stop hands back an
  // empty handle, for the caller to store over its own.
  static CSoundInstance PauseChain(CSoundInstance instance);
  static CSoundInstance ResumeChain(CSoundInstance instance);
  static CSoundInstance StopChain(CSoundInstance instance);
  // Fades from the current volume to silence over seconds, then stops.
  static void SetFadeOut(CSoundInstance instance, float seconds);

private:
  friend class CSoundManager;
  CSoundInstance(CSoundManager* manager, std::uint32_t slot, std::uint32_t generation)
      : m_manager(manager), m_slot(slot), m_generation(generation) {}

  CSoundManager* m_manager = nullptr;
  std::uint32_t m_slot = 0;
  std::uint32_t m_generation = 0;
};
