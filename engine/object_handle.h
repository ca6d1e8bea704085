#pragma once

#include <memory>

class CGameObject;

// Shared between an object and every handle to it. The object clears it in its destructor,
// so a handle can tell a deleted object from a live one without touching freed memory.
struct ObjectLifeToken {
    CGameObject* object = nullptr;
};

// A checked reference to a scene object: reads as empty once the object has been deleted.
// Anything that keeps an object across frames (particle systems, chains, menus holding
// their children) keeps one of these rather than a raw pointer.
//   ObjectHandle<CParticleSystem> fx = MakeHandle(system);
//   if (CParticleSystem* s = fx.Get()) ...
template <class T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(T* object)
        : object_(object), token_(object ? object->LifeToken() : nullptr)
    {
    }
    // A handle to a base class from one to a derived class.
    template <class U>
    ObjectHandle(const ObjectHandle<U>& other) : object_(other.Get()), token_(other.Token())
    {
        if (!object_)
            token_.reset();
    }

    // The object, or null once it has been deleted.
    T* Get() const { return token_ && token_->object ? object_ : nullptr; }
    // The object while it is alive: null once deleted and also once killed (state below 0)
    // but not yet deleted by its manager.
    T* GetLiving() const
    {
        T* o = Get();
        return o && !o->IsDead() ? o : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset()
    {
        object_ = nullptr;
        token_.reset();
    }
    bool Expired() const { return Get() == nullptr; }

    const std::shared_ptr<ObjectLifeToken>& Token() const { return token_; }

    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) { return a.Get() == b.Get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<ObjectLifeToken> token_;
};

template <class T>
ObjectHandle<T> MakeHandle(T* object)
{
    return ObjectHandle<T>(object);
}
