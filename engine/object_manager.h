#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/message_record.h"
#include "engine/object_handle.h"
#include "engine/shake_table.h"
#include "engine/smooth_value.h"

struct ChainStartParams;
struct FrameInfo;
class CCoolChain;

// Objects made for one owner, each reading as empty once deleted.
using ObjectList = std::vector<ObjectHandle<CGameObject>>;

// The scene: owns every object of the current mode in 35 layers, updated and drawn in layer
// order. New and moved objects wait in a pending list and are filed by the next Update after
// its object updates: an object made in frame N is drawn first in N + 1 and updated first in
// N + 2. Also the frame's event list, the two chain slots and the screen shakes.
class CObjectManager {
public:
    static constexpr int kLayerCount = 35;
    static constexpr int kGroupCount = 3;
    static constexpr int kDefaultPauseBase = 8;

    // Reads the shakes from "Gonfig\drozh.txt" of the data file.
    CObjectManager();
    // With the shakes from the given text instead (tests, tools).
    explicit CObjectManager(std::string_view shakeText);
    ~CObjectManager();
    CObjectManager(const CObjectManager&) = delete;
    CObjectManager& operator=(const CObjectManager&) = delete;

    // A new object of the type (null for 5, ids outside 1..49 and classes not linked in),
    // with its argument, type and layer set, appended to list when one is given, and pending.
    // The list holds checked handles: its owner (a menu's children, a scene's items) may
    // outlive an object that is killed elsewhere.
    CGameObject* CreateObject(int32_t layer, int32_t type, int32_t argument = 0,
                              ObjectList* list = nullptr);
    // Moves the object to the end of the layer at the next update; until then it stays where
    // it is drawn now.
    void SetObjectLayer(CGameObject* object, int32_t layer);

    // Updates the objects (while paused only layers pause base + 11 .. 34, and no chains),
    // files pending objects, deletes dead ones; returns the frame's events.
    std::vector<MessageRecord*>* Update(FrameInfo* frame, int32_t paused);
    // Draws layers 0..34 in order; the AND of the objects' results.
    bool Draw();

    void StartShake(std::string name);
    void ResetViewOffsets();
    void ResetShake() { ResetViewOffsets(); }
    // Group 0: layers 0..11, group 1: 12..15, group 2: 16..34 (never shaken).
    void SetViewOffset(int group, float x, float y);
    float GetViewOffsetX(int group) const;
    float GetViewOffsetY(int group) const;
    static int GroupOfLayer(int layer);

    void RemoveEvents(CGameObject* sender);
    // The chains and every filed object; objects still pending and never filed stay.
    void DeleteAllObjects();

    // Chain slots 0 and 1 (owning).
    // A new chain in the slot the parameters name, started at once (its start distance is
    // -32 x its ball count). Null, and nothing made, for a slot outside 0..1 or a path that
    // is missing or has no length.
    CCoolChain* CreateCoolChain(ChainStartParams params);
    CCoolChain* GetCoolChain(int slot) const;
    // Every chain there is runs at that speed for 10 s (the run-out of a lost level).
    void OverrideChainSpeeds(float speed);
    // Puts a chain into a slot, deleting the one there before (tests plug probes in this way).
    void SetChainSlot(int slot, CCoolChain* chain);
    void DeleteCoolChains();

    int32_t GetPauseBase() const { return m_pauseBase; }
    void SetPauseBase(int32_t base) { m_pauseBase = base; }

    // Shakes.
    void LoadShakes(std::string_view text) { m_shakes = ParseShakeTable(text); }
    const ShakeTable& GetShakes() const { return m_shakes; }
    const CSmoothValue& GetShakeAmplitude() const { return m_shakeAmplitude; }
    float GetShakeJitterX() const { return m_jitterX; }
    float GetShakeJitterY() const { return m_jitterY; }

    // Inspection.
    const std::vector<CGameObject*>& GetLayer(int layer) const;
    std::vector<MessageRecord*>& GetEvents() { return m_events; }
    size_t PendingCount() const { return m_pending.size(); }
    size_t ObjectCount() const;

    static int32_t ClampLayer(int32_t layer);

private:
    void AddPending(CGameObject* object);
    void FilePending();
    void DeleteDead();
    void UpdateChains(FrameInfo* frame);
    void DeleteObject(CGameObject* object);
    static void Destroy(CGameObject* object);

    int32_t m_pauseBase = kDefaultPauseBase;
    CSmoothValue m_shakeAmplitude;
    ShakeTable m_shakes;
    float m_jitterX = 0.0f;
    float m_jitterY = 0.0f;
    std::vector<CGameObject*> m_layers[kLayerCount];
    // Objects made or moved since the last update, in the order they first came.
    std::vector<CGameObject*> m_pending;
    std::vector<MessageRecord*> m_events;
    CCoolChain* m_chains[2] = {};
    float m_viewX[kGroupCount] = {};
    float m_viewY[kGroupCount] = {};
    int32_t m_previousPaused = 1;
};
