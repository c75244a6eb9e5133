#pragma once
// One long-lived object of the run together with the process-wide pointer that names it: the
// pointer is set while the object lives and cleared before the object goes, on every path
// (shutdown, a failed start-up, the end of the run), so no alias outlives what it names.
#include <memory>
#include <utility>

template <class T, class Alias = T>
class Published {
public:
    explicit Published(Alias*& alias) : alias_(alias) {}
    ~Published() { reset(); }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    // Clears the alias when it names the object held, releases that object, then holds and
    // publishes `object` (may be null). An owner holding nothing leaves the alias alone: it may
    // name another owner's object (a second physics world that failed to start, say).
    void reset(std::unique_ptr<T> object = nullptr) {
        if (object_ && alias_ == object_.get()) alias_ = nullptr;
        object_ = std::move(object);
        if (object_) alias_ = object_.get();
    }
    Published& operator=(std::unique_ptr<T> object) {
        reset(std::move(object));
        return *this;
    }

    T* get() const { return object_.get(); }
    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    Alias*& alias_;
    std::unique_ptr<T> object_;
};
