#pragma once

#include <cstdint>

class CGameObject;

// What an object's update hands back. The object manager collects every record whose
// hasEvent flag is set into the frame's event list; the modes read that list.
struct MessageRecord {
    int32_t ownerId = 0;    // copy of the object's enable word, refreshed by every base update
    int32_t hasEvent = 0;   // set and cleared by the posting class, never by the base update
    int32_t senderId = 0;   // menu items: their item id
    int32_t state = 0;
    int32_t value = 0;      // chains: the kind of event
    int32_t value2 = 0;     // chains: the sub-kind; menus: an index or y * 65536 + x
    int32_t eventCode = 0;  // menu items: 5 hover, 1 held, 3 click
    int32_t flag = 0;
    CGameObject* sender = nullptr;  // the object itself, refreshed by every base update
};
