// The ".lef" scene files: sections "ParticleSystems", "Back", "fish" and "Flash" at any depth of
// the document, each holding items with end tags whose properties are empty elements.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/base_mode.h"
#include "data/storage_stream.h"
#include "data/xml/xml_reader.h"
#include "engine/log.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/scene/background_part.h"
#include "level/scene/fish.h"
#include "level/scene/flash.h"
#include "level/scene/water.h"
#include "particles/particle_system.h"

namespace {

constexpr int kItemLayerBase = 11;

// Item layer + base, as the object manager will file it; a layer out of its range is logged
// (the manager clamps it).
int32_t ObjectLayer(int32_t itemLayer, int32_t base, const char* section)
{
    const long long layer = static_cast<long long>(itemLayer) + kItemLayerBase + base;
    if (layer < 0 || layer >= CObjectManager::kLayerCount)
        Log("Scene file: %s item on layer %lld, outside 0..%d", section, layer, CObjectManager::kLayerCount - 1);
    return static_cast<int32_t>(std::clamp<long long>(layer, INT_MIN, INT_MAX));
}

// The "rand" attribute: decimal text, 0 when missing or empty.
int32_t DecimalAttribute(const IXmlReader& reader, const char* name)
{
    const char* text = reader.AttributeOrEmpty(name);
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

struct Pair {
    float a = 0, b = 0;
};

Pair ReadPair(const IXmlReader& reader, const char* first, const char* second)
{
    return {reader.AttributeFloat(first), reader.AttributeFloat(second)};
}

// Required attributes: all present, or the item is skipped.
bool HasAll(const IXmlReader& reader, std::initializer_list<const char*> names, const char* section)
{
    for (const char* name : names) {
        if (!reader.Attribute(name)) {
            Log("Scene file: a %s item without \"%s\" is skipped", section, name);
            return false;
        }
    }
    return true;
}

// One section: each element directly inside is an item; its attributes come with its start
// tag, its properties are the elements met up to the first end tag. Item::Begin reads the
// attributes (false: skip the item), Item::Property one property, Item::Create makes the
// objects. Stops on the section's end tag, or where the parser gives up.
template <class Item>
void ReadSection(IXmlReader& reader, Item& item)
{
    while (reader.Read()) {
        if (reader.NodeType() == XmlNodeType::ElementEnd)
            return;
        if (reader.NodeType() != XmlNodeType::Element)
            continue;
        const bool wanted = item.Begin(reader);
        bool closed = false;
        while (reader.Read()) {
            if (reader.NodeType() == XmlNodeType::ElementEnd) {
                closed = true;
                break;
            }
            if (reader.NodeType() == XmlNodeType::Element)
                item.Property(reader.NodeName(), reader);
        }
        if (!closed)
            return;  // the document ended inside the item: it is not made
        if (wanted)
            item.Create();
    }
}

bool Is(const char* a, const char* b)
{
    return std::string_view(a) == b;
}

// Where a section's objects go: the mode's scene, and the list the particle systems join.
struct SceneTarget {
    CObjectManager* scene = nullptr;
    ObjectList* items = nullptr;
};

// One item per section kind, filled by its Begin and Property calls.
struct ParticleItem {
    SceneTarget owner;
    std::string file;
    int32_t layer = 0;
    Pair coord;
    bool Begin(const IXmlReader& r)
    {
        layer = r.AttributeInt("layer");
        coord = {};
        if (!HasAll(r, {"fileName"}, "ParticleSystems"))
            return false;
        file = r.Attribute("fileName");
        return true;
    }
    void Property(const char* name, const IXmlReader& r)
    {
        if (Is(name, "coord"))
            coord = ReadPair(r, "x", "y");
    }
    void Create()
    {
        auto* system = static_cast<CParticleSystem*>(owner.scene->CreateObject(
            ObjectLayer(layer, 0, "ParticleSystems"), kTypeParticleSystem, 0, owner.items));
        if (!system)
            return;
        system->LoadFromFile(coord.a, coord.b, "Levels\\" + file);
        // Already running when first seen: ten times as fast, gliding back to normal.
        system->timeScale.Reset(10.0f);
    }
};

struct BackItem {
    SceneTarget owner;
    CBackGroundPartDesc desc;
    std::string water;
    int32_t layer = 0;
    float opacity = 0.5f;
    bool Begin(const IXmlReader& r)
    {
        desc = CBackGroundPartDesc{};
        desc.dirX = desc.dirY = 1.0f;
        desc.alpha = 0.99f;
        layer = r.AttributeInt("layer");
        const char* o = r.Attribute("opacity");
        opacity = o && *o ? r.AttributeFloat("opacity") : 0.5f;
        if (!HasAll(r, {"backFileName", "waterFileName"}, "Back"))
            return false;
        desc.path = std::string("Graphics\\") + r.Attribute("backFileName");
        water = r.Attribute("waterFileName");
        return true;
    }
    void Property(const char* name, const IXmlReader& r)
    {
        if (Is(name, "size")) {
            const Pair p = ReadPair(r, "x", "y");
            desc.w = p.a;
            desc.h = p.b;
        } else if (Is(name, "coord")) {
            const Pair p = ReadPair(r, "x", "y");
            desc.x = p.a;
            desc.y = p.b;
        } else if (Is(name, "dir")) {
            const Pair p = ReadPair(r, "x", "y");
            desc.dirX = p.a;
            desc.dirY = p.b;
        }
    }
    void Create()
    {
        if (auto* part = static_cast<CBackGroundPart*>(
                owner.scene->CreateObject(ObjectLayer(layer, 0, "Back"), kTypeBackGroundPart))) {
            part->filtered = 1;
            part->Init(desc);
        }
        // Only "0" means no water: an empty name still makes one (of the bare folder).
        if (water == "0")
            return;
        CBackGroundPartDesc waterDesc = desc;
        waterDesc.path = "Graphics\\" + water;
        waterDesc.alpha = opacity;
        if (auto* w = static_cast<CWater*>(
                owner.scene->CreateObject(ObjectLayer(layer, 1, "Back"), kTypeWater))) {
            w->filtered = 1;
            w->Init(waterDesc);
        }
    }
};

struct FlashItem {
    SceneTarget owner;
    CFlashDesc desc;
    int32_t layer = 0;
    bool Begin(const IXmlReader& r)
    {
        desc = CFlashDesc{};
        layer = r.AttributeInt("layer");
        desc.onTime = r.AttributeFloat("onTime");
        desc.offTime = r.AttributeFloat("offTime");
        if (!HasAll(r, {"flashFileName"}, "Flash"))
            return false;
        desc.path = std::string("Graphics\\") + r.Attribute("flashFileName");
        return true;
    }
    void Property(const char* name, const IXmlReader& r)
    {
        if (Is(name, "size")) {
            const Pair p = ReadPair(r, "x", "y");
            desc.w = p.a;
            desc.h = p.b;
        } else if (Is(name, "coord")) {
            // The corner lies 10 pixels up and left of the written point.
            const Pair p = ReadPair(r, "x", "y");
            desc.x = p.a - 10.0f;
            desc.y = p.b - 10.0f;
        }
    }
    void Create()
    {
        if (auto* flash = static_cast<CFlash*>(
                owner.scene->CreateObject(ObjectLayer(layer, 0, "Flash"), kTypeFlash)))
            flash->Init(desc);
    }
};

struct FishItem {
    SceneTarget owner;
    CFishDesc desc;
    int32_t layer = 0;
    bool Begin(const IXmlReader& r)
    {
        // Every item starts from zero ranges: an omitted range never carries over.
        desc = CFishDesc{};
        layer = r.AttributeInt("layer");
        desc.type = r.AttributeInt("type");
        desc.rand = DecimalAttribute(r, "rand");
        if (!HasAll(r, {"aseFileName", "textureFileName", "psFileName"}, "fish"))
            return false;
        desc.pathFile = std::string("Levels\\") + r.Attribute("aseFileName");
        desc.picture = std::string("Graphics\\") + r.Attribute("textureFileName");
        desc.effect = std::string("Levels\\") + r.Attribute("psFileName");
        return true;
    }
    void Property(const char* name, const IXmlReader& r)
    {
        const Pair range = ReadPair(r, "min", "max");
        if (Is(name, "count")) {
            desc.countMin = range.a;
            desc.countMax = range.b;
        } else if (Is(name, "speed")) {
            desc.speedMin = range.a;
            desc.speedMax = range.b;
        } else if (Is(name, "scale")) {
            desc.scaleMin = range.a;
            desc.scaleMax = range.b;
        } else if (Is(name, "frequence")) {
            desc.frequenceMin = range.a;
            desc.frequenceMax = range.b;
        } else if (Is(name, "size")) {
            const Pair p = ReadPair(r, "x", "y");
            desc.sizeX = p.a;
            desc.sizeY = p.b;
        }
    }
    void Create()
    {
        if (auto* fish = static_cast<CFish*>(
                owner.scene->CreateObject(ObjectLayer(layer, 0, "fish"), kTypeFish)))
            fish->Init(desc);
    }
};

}  // namespace

void CBaseMode::LoadLefFile(const std::string& name)
{
    // A file the data file lacks reads as an empty document.
    CStorageStream stream(name);
    LoadLefFrom(stream);
}

void CBaseMode::LoadLefFrom(IXmlByteSource& source)
{
    std::unique_ptr<IXmlReader> reader = CreateXmlReader(source);
    while (reader->Read()) {
        // An empty section element has no items and no end tag to stop at.
        if (reader->NodeType() != XmlNodeType::Element || reader->IsEmptyElement())
            continue;
        const char* name = reader->NodeName();
        if (Is(name, "ParticleSystems"))
            ReadLefParticleSystems(*reader);
        else if (Is(name, "Back"))
            ReadLefBack(*reader);
        else if (Is(name, "fish"))
            ReadLefFish(*reader);
        else if (Is(name, "Flash"))
            ReadLefFlash(*reader);
    }
}

void CBaseMode::ReadLefParticleSystems(IXmlReader& reader)
{
    ParticleItem item;
    item.owner = {m_objectManager, &m_itemsA};
    ReadSection(reader, item);
}

void CBaseMode::ReadLefBack(IXmlReader& reader)
{
    BackItem item;
    item.owner = {m_objectManager, &m_itemsA};
    ReadSection(reader, item);
}

void CBaseMode::ReadLefFlash(IXmlReader& reader)
{
    FlashItem item;
    item.owner = {m_objectManager, &m_itemsA};
    ReadSection(reader, item);
}

void CBaseMode::ReadLefFish(IXmlReader& reader)
{
    FishItem item;
    item.owner = {m_objectManager, &m_itemsA};
    ReadSection(reader, item);
}
