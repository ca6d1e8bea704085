/*
 * Gives scene objects their clock, their death mark and the token by which handles learn that they
 * are gone. Update turns game time into a scaled delta and fills in the record that
 * SetEventMessage may add an event to.
 */
#include "engine/game_object.h"

#include "app/frame_info.h"

CGameObject::CGameObject(CObjectManager* ownerManager) : owner(ownerManager)
{
    timeScale.Reset(1.0f);
    timeScale.speed = 0.5f;
}

CGameObject::~CGameObject()
{
    // Handles may outlive the object through the shared token; clearing the pointer tells them it
    // is gone.
    if (m_token)
        m_token->object = nullptr;
}

const std::shared_ptr<ObjectLifeToken>& CGameObject::LifeToken()
{
    if (!m_token) {
        m_token = std::make_shared<ObjectLifeToken>();
        m_token->object = this;
    }
    return m_token;
}

MessageRecord* CGameObject::Update(FrameInfo* frame)
{
    if (state < 0)
        return &message;

    // A time scale set elsewhere glides back to normal speed.
    timeScale.SetTarget(1.0f);
    frameInfo = frame;
    const float now = frame ? frame->gameTime : 0.0f;
    // The first update, and the first one after a pause, start the clock afresh.
    if (lastTime < 0.0f || (frame && frame->timeReset))
        lastTime = now;
    float step = now - lastTime;
    // A gap over one second is dropped, not capped: 1.5 gives a step of 0, 0.9 stays 0.9.
    if (step > 1.0f)
        step = 0.0f;
    delta = step * timeScale.value;
    localClock += delta;
    lastTime = now;

    message.sender = this;
    message.ownerId = enable;
    return &message;
}

void CGameObject::Kill(int32_t)
{
    state = -1;
}

void CGameObject::SetEventMessage(int32_t value, int32_t value2, int32_t eventCode)
{
    message.hasEvent = 1;
    message.senderId = argument;
    message.state = state;
    message.value = value;
    message.value2 = value2;
    message.eventCode = eventCode;
    message.flag = 1;
}
