#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fw {

// Intrusive reference count shared by nodes, actions, listeners and textures.
//
// Ownership rule of the framework: a freshly made object (every `create` function) starts with one
// reference held by the deferred-release pool, which drops it when the runner finishes the current step
// (the frame, the input event, or the launch). So a raw pointer from `create` stays valid until then;
// whoever keeps the object longer (a parent, a node's action list, the event dispatcher, a RefPtr
// member) takes its own reference. An object made and never kept is simply freed. The same pool lets code
// that is being called from inside an object (an action callback, a touch handler) remove that object safely:
// the caller holds a reference for the duration of the call, the last release happens afterwards.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release() {
        if (--refs_ == 0) delete this;
    }
    int32_t refCount() const { return refs_; }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    int32_t refs_ = 1;
};

// Holds the initial reference of new objects until the end of the frame.
class ReleasePool {
  public:
    // Hands the caller's initial reference to the pool and returns the object.
    template <class T>
    static T* adopt(T* object) {
        if (object) pending().push_back(object);
        return object;
    }
    // Drops every pending reference. Called by the director after each frame and by runners at shutdown.
    static void drain();
    static size_t size() { return pending().size(); }

  private:
    static std::vector<Ref*>& pending();
};

// Strong pointer to a Ref-counted object.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

  private:
    T* p_ = nullptr;
};

// Allocates an object whose initial reference belongs to the release pool.
template <class T, class... Args>
T* makeDeferred(Args&&... args) {
    return ReleasePool::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace fw
