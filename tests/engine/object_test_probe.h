#pragma once

#include <functional>
#include <vector>

#include "chain/cool_chain/cool_chain.h"
#include "engine/drawed_object.h"
#include "engine/object_factory.h"

// A scene object for the manager tests: counts its updates and draws, logs the draw order and
// runs a hook in its update.
struct ProbeObject : CDrawedObject {
    using CDrawedObject::CDrawedObject;

    MessageRecord* Update(FrameInfo* frame) override
    {
        MessageRecord* record = CDrawedObject::Update(frame);
        ++updates;
        if (onUpdate)
            onUpdate(*this);
        return record;
    }
    bool Draw() override
    {
        ++draws;
        DrawLog().push_back(this);
        return drawResult;
    }
    static std::vector<ProbeObject*>& DrawLog()
    {
        static std::vector<ProbeObject*> log;
        return log;
    }

    int updates = 0;
    int draws = 0;
    bool drawResult = true;
    std::function<void(ProbeObject&)> onUpdate;
};

// A chain for the manager's slots: counts its updates and runs a hook in its update.
struct ProbeChain : CCoolChain {
    using CCoolChain::CCoolChain;

    MessageRecord* Update(FrameInfo* frame) override
    {
        MessageRecord* record = CGameObject::Update(frame);
        ++updates;
        if (onUpdate)
            onUpdate(*this);
        return record;
    }

    int updates = 0;
    std::function<void(ProbeChain&)> onUpdate;
};

// Plugs the probe in under a type id for the life of a test.
class ProbeType {
public:
    static constexpr int32_t kType = kTypeBall;
    ProbeType() : m_old(SetObjectMaker(kType, &MakeObject<ProbeObject>)) { ProbeObject::DrawLog().clear(); }
    ~ProbeType() { SetObjectMaker(kType, m_old); }

private:
    ObjectMaker m_old;
};
