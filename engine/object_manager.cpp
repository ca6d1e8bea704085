/*
 * Runs a scene's frames. Update steps the filed objects layer by layer, then the chains, then
 * files what is pending and deletes what is dead; Draw walks the same layers with the view offsets
 * and the jitter that Update worked out. Creation and layer moves only queue into m_pending, so
 * the layer lists hold still while objects run. Objects and chains both end in Destroy, which
 * empties their handles before the delete, and their events are taken from m_events first.
 */
#include "engine/object_manager.h"

#include <algorithm>

#include "app/frame_info.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/log.h"
#include "engine/object_factory.h"
#include "engine/random.h"
#include "engine/shake_file.h"

namespace {

// Keeps the order of the rest; an object that is not in the list is no error.
void EraseFrom(std::vector<CGameObject*>& list, CGameObject* object)
{
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

CObjectManager::CObjectManager() : CObjectManager(ReadShakeFile()) {}

CObjectManager::CObjectManager(std::string_view shakeText)
{
    m_shakeAmplitude.Reset(0.0f);
    // With 0.01 per 0.02 s of frame delta, an amplitude of 0.5 takes 50 such steps, one second, to
    // fade out.
    m_shakeAmplitude.speed = 0.01f;
    m_shakes = ParseShakeTable(shakeText);
}

CObjectManager::~CObjectManager()
{
    // A filed object that also waits for a move leaves m_pending here, so the loop below cannot
    // delete it a second time.
    DeleteAllObjects();
    // Objects made but never filed belong to the manager too.
    while (!m_pending.empty()) {
        // Destructors may create objects, which land in m_pending; working on a swapped-out copy
        // and looping until nothing is left catches those too.
        std::vector<CGameObject*> pending;
        pending.swap(m_pending);
        for (CGameObject* object : pending)
            Destroy(object);
    }
}

int32_t CObjectManager::ClampLayer(int32_t layer)
{
    // Scene files add their layers to a base: a layer outside the range is never an index.
    return std::clamp<int32_t>(layer, 0, kLayerCount - 1);
}

int CObjectManager::GroupOfLayer(int layer)
{
    if (layer <= 11)
        return 0;
    return layer <= 15 ? 1 : 2;
}

CGameObject* CObjectManager::CreateObject(int32_t layer, int32_t type, int32_t argument,
                                          ObjectList* list)
{
    ObjectMaker maker = FindObjectMaker(type);
    if (!maker)
        return nullptr;
    CGameObject* object = maker(this);
    if (!object)
        return nullptr;
    object->argument = argument;
    object->type = type;
    if (list)
        list->push_back(MakeHandle(object));
    object->layer = ClampLayer(layer);
    AddPending(object);
    return object;
}

void CObjectManager::SetObjectLayer(CGameObject* object, int32_t layer)
{
    if (!object)
        return;
    layer = ClampLayer(layer);
    if (layer == object->layer)
        return;
    // m_filedLayer still names the list that holds the object; FilePending needs it to take the
    // object out.
    object->layer = layer;
    AddPending(object);
}

void CObjectManager::AddPending(CGameObject* object)
{
    // The flag keeps an object in m_pending at most once, so several moves in one frame keep its
    // first place in the queue and only the last layer counts.
    if (object->m_pending)
        return;
    object->m_pending = true;
    m_pending.push_back(object);
}

std::vector<MessageRecord*>* CObjectManager::Update(FrameInfo* frame, int32_t paused)
{
    m_events.clear();
    // Set only in the first running update after a paused one. m_previousPaused starts at 1, so a
    // new manager's first unpaused update reports it too.
    if (frame)
        frame->timeReset = (m_previousPaused && !paused) ? 1 : 0;
    m_previousPaused = paused;

    const float amplitude = m_shakeAmplitude.value;
    // Maps 0..32767 onto -10..10 and scales it: at amplitude 0.5 the jitter stays within -5..5,
    // and at 0 there is none.
    m_jitterX = (static_cast<float>(GameRand()) * 20.0f / 32767.0f - 10.0f) * amplitude;
    m_jitterY = (static_cast<float>(GameRand()) * 20.0f / 32767.0f - 10.0f) * amplitude;
    // StartShake leaves the target equal to the value, which would hold the shake; this starts the
    // fall, and CBaseSmoothValue::UpdateAll does the stepping.
    m_shakeAmplitude.SetTarget(0.0f);

    // Objects made or moved during these updates are pending: the lists do not change here.
    const int first = paused ? std::clamp(m_pauseBase + 11, 0, kLayerCount) : 0;
    // With the default pause base of 8, a paused frame starts at layer 19. A base large enough to
    // clamp to kLayerCount updates no layer.
    for (int layer = first; layer < kLayerCount; ++layer) {
        const std::vector<CGameObject*>& objects = m_layers[layer];
        for (size_t i = 0; i < objects.size(); ++i) {
            MessageRecord* record = objects[i]->Update(frame);
            if (record && record->hasEvent)
                m_events.push_back(record);
        }
    }
    if (!paused)
        UpdateChains(frame);
    // A chain ball killed while the chains stood (a paused scene) must not stay linked once
    // the scene deletes it.
    for (CCoolChain* chain : m_chains) {
        if (chain)
            chain->RemoveDeadBalls();
    }

    // Filing comes before deletion, so an object killed while still pending is filed and deleted
    // in this same update, without having been drawn.
    FilePending();
    DeleteDead();
    return &m_events;
}

void CObjectManager::UpdateChains(FrameInfo* frame)
{
    for (CCoolChain* chain : m_chains) {
        if (!chain)
            continue;
        MessageRecord* record = chain->Update(frame);
        // Only the chain's end-of-path reports reach the mode.
        if (record && record->hasEvent && record->value == 2)
            m_events.push_back(record);
    }
}

void CObjectManager::FilePending()
{
    // In the order the objects first became pending (creation order for new objects).
    std::vector<CGameObject*> pending;
    pending.swap(m_pending);
    for (CGameObject* object : pending) {
        // Cleared even when the object keeps its place below, or a later move could not queue it
        // again.
        object->m_pending = false;
        object->layer = ClampLayer(object->layer);
        // Moved away and back again before this update: it keeps its place.
        if (object->m_filedLayer == object->layer)
            continue;
        if (object->m_filedLayer >= 0)
            EraseFrom(m_layers[object->m_filedLayer], object);
        // A moved object goes last in its new layer, so it is drawn after those already there.
        m_layers[object->layer].push_back(object);
        object->m_filedLayer = object->layer;
    }
}

void CObjectManager::DeleteDead()
{
    for (std::vector<CGameObject*>& objects : m_layers) {
        std::vector<CGameObject*> dead;
        // The stable partition keeps the survivors' draw order: states 0, -1, 2 leave 0, 2 in the
        // layer. The dead are out of the list before the first destructor runs.
        auto keep = std::stable_partition(objects.begin(), objects.end(),
                                          [](const CGameObject* o) { return o->state >= 0; });
        dead.assign(keep, objects.end());
        objects.erase(keep, objects.end());
        for (CGameObject* object : dead) {
            object->m_filedLayer = -1;
            DeleteObject(object);
        }
    }
}

void CObjectManager::DeleteObject(CGameObject* object)
{
    // The event it may have posted goes with it.
    RemoveEvents(object);
    // A filed object can be pending as well; its entry must go before its memory does, or the next
    // FilePending would touch a deleted object.
    if (object->m_pending) {
        object->m_pending = false;
        EraseFrom(m_pending, object);
    }
    Destroy(object);
}

void CObjectManager::Destroy(CGameObject* object)
{
    // Handles read as empty from here on, also inside the object's own destructors.
    if (object->m_token)
        object->m_token->object = nullptr;
    delete object;
}

bool CObjectManager::Draw()
{
    bool result = true;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const int group = GroupOfLayer(layer);
        // Menus, dialogs and the cursor (group 2) never shake.
        const float shakeX = group < 2 ? m_jitterX : 0.0f;
        const float shakeY = group < 2 ? m_jitterY : 0.0f;
        for (CGameObject* object : m_layers[layer]) {
            object->viewOffsetX = m_viewX[group] + shakeX;
            object->viewOffsetY = m_viewY[group] + shakeY;
            // Draw stands on the left of the && so that one failed object does not stop the others
            // from being drawn.
            result = object->Draw() && result;
        }
    }
    return result;
}

void CObjectManager::StartShake(std::string name)
{
    // An unknown name leaves a running shake as it is.
    auto it = m_shakes.find(name);
    if (it == m_shakes.end())
        return;
    // A table amplitude of 10 becomes 0.5, a jitter of up to 5 either way. Reset jumps straight to
    // the new strength, even when a stronger shake is still fading.
    m_shakeAmplitude.Reset(it->second.amplitude / 20.0f);
}

void CObjectManager::ResetViewOffsets()
{
    for (int g = 0; g < kGroupCount; ++g)
        m_viewX[g] = m_viewY[g] = 0.0f;
}

void CObjectManager::SetViewOffset(int group, float x, float y)
{
    if (group < 0 || group >= kGroupCount)
        return;
    m_viewX[group] = x;
    m_viewY[group] = y;
}

float CObjectManager::GetViewOffsetX(int group) const
{
    return group >= 0 && group < kGroupCount ? m_viewX[group] : 0.0f;
}

float CObjectManager::GetViewOffsetY(int group) const
{
    return group >= 0 && group < kGroupCount ? m_viewY[group] : 0.0f;
}

void CObjectManager::RemoveEvents(CGameObject* sender)
{
    m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                  [sender](const MessageRecord* r) { return r->sender == sender; }),
                   m_events.end());
}

void CObjectManager::DeleteAllObjects()
{
    DeleteCoolChains();
    for (std::vector<CGameObject*>& objects : m_layers) {
        std::vector<CGameObject*> filed;
        // Emptying the layer first means that a destructor looking at it finds no deleted objects,
        // and anything it creates goes to m_pending.
        filed.swap(objects);
        for (CGameObject* object : filed) {
            object->m_filedLayer = -1;
            DeleteObject(object);
        }
    }
}

CCoolChain* CObjectManager::CreateCoolChain(ChainStartParams params)
{
    if (params.slot != 0 && params.slot != 1) {
        Log("CreateCoolChain: slot %d is no chain slot", params.slot);
        return nullptr;
    }
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!params.path || !params.path->IsBuilt() || !(params.path->length > 0.0f)) {
        Log("CreateCoolChain: the chain of slot %d has no path", params.slot);
        return nullptr;
    }
    // Replaces whatever start distance the caller gave: 10 balls start at -320. params is a copy,
    // so the caller's own stays unchanged.
    params.startDistance = -32.0f * static_cast<float>(params.ballCount);
    auto* chain = new CCoolChain(this);
    chain->StartEntry(params);
    // The slot's former chain is deleted only here, after the new one has been started.
    SetChainSlot(params.slot, chain);
    return chain;
}

CCoolChain* CObjectManager::GetCoolChain(int slot) const
{
    return slot == 0 || slot == 1 ? m_chains[slot] : nullptr;
}

void CObjectManager::OverrideChainSpeeds(float speed)
{
    for (CCoolChain* chain : m_chains) {
        if (chain)
            chain->StartSpeedOverride(speed);
    }
}

void CObjectManager::SetChainSlot(int slot, CCoolChain* chain)
{
    // A refused chain is not taken over and remains the caller's to delete.
    if (slot != 0 && slot != 1)
        return;
    // Putting the same chain in again must not delete it; null just empties the slot.
    if (m_chains[slot] && m_chains[slot] != chain) {
        RemoveEvents(m_chains[slot]);
        Destroy(m_chains[slot]);
    }
    m_chains[slot] = chain;
}

void CObjectManager::DeleteCoolChains()
{
    for (CCoolChain*& slot : m_chains) {
        CCoolChain* chain = slot;
        // The slot is emptied before the delete, so GetCoolChain returns null while the chain's
        // destructor runs.
        slot = nullptr;
        if (chain) {
            RemoveEvents(chain);
            Destroy(chain);
        }
    }
}

const std::vector<CGameObject*>& CObjectManager::GetLayer(int layer) const
{
    // Out-of-range layers read the nearest one: -3 gives layer 0, 40 gives layer 34.
    return m_layers[ClampLayer(layer)];
}

size_t CObjectManager::ObjectCount() const
{
    // Counts filed objects only: a new one is missing until the next Update, and one waiting for a
    // move counts once, in its old layer.
    size_t count = 0;
    for (const auto& objects : m_layers)
        count += objects.size();
    return count;
}
