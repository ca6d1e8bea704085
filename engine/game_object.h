#pragma once

#include <cstdint>
#include <memory>

#include "engine/message_record.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"

struct FrameInfo;
class CObjectManager;

// Root of every object in a scene. Objects are made by CObjectManager::CreateObject and owned
// (and deleted) by the manager; an object ends its life with Kill (state below 0) and is
// deleted at the end of the manager's next update. Keep objects across frames through
// ObjectHandle, never as raw pointers.
class CGameObject {
public:
    explicit CGameObject(CObjectManager* owner);
    virtual ~CGameObject();
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // Ages the object on the frame's game time; a dead object only returns its record.
    virtual MessageRecord* Update(FrameInfo* frame);
    virtual bool Draw() = 0;
    // state = -1; the argument is not used.
    virtual void Kill(int32_t argument = 0);

    bool IsDead() const { return state < 0; }

    // Fills the object's record with an event of its own: sent by its argument, in its state,
    // flagged. The record goes out with the update's return.
    void SetEventMessage(int32_t value, int32_t value2 = 0, int32_t eventCode = 0);

    // The token handles share with this object; made on first use.
    const std::shared_ptr<ObjectLifeToken>& LifeToken();
    ObjectHandle<CGameObject> GetHandle() { return ObjectHandle<CGameObject>(this); }

    // Set by the manager before every draw: the camera and shake displacement of the layer's
    // group. A positive x moves the object left, a positive y moves it down.
    float viewOffsetX = 0.0f;
    float viewOffsetY = 0.0f;
    // 0 keeps a drawable hidden whatever SetVisible asks; copied into message.ownerId.
    int32_t enable = 1;
    // Factor on the frame delta; every base update steers it back to 1.0.
    CSmoothValue timeScale;
    int32_t type = 0;      // factory type id
    int32_t argument = 0;  // creation argument (menus: the item id)
    CObjectManager* owner = nullptr;
    int32_t state = 0;          // below 0: dead
    float localClock = 0.0f;    // sum of the scaled deltas, seconds
    float lastTime = -1.0f;     // game time of the previous base update
    float delta = 0.0f;         // scaled delta of the current update
    int32_t layer = 0;          // 0..34
    FrameInfo* frameInfo = nullptr;  // the record of the last update
    MessageRecord message;

private:
    friend class CObjectManager;

    std::shared_ptr<ObjectLifeToken> m_token;
    // Manager bookkeeping: the layer list the object sits in (-1: none yet) and whether it
    // waits in the pending list.
    int m_filedLayer = -1;
    bool m_pending = false;
};
