#pragma once
#include <memory>

namespace engine {

// A reference that reads empty once its scene object is destroyed. Every object owns a
// lifetime token; components share their object's token.
using LifetimeToken = std::shared_ptr<int>;

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* ptr, const LifetimeToken& token) : ptr_(ptr), token_(token) {}
    template <class U>
    Weak(const Weak<U>& other) : ptr_(other.Raw()), token_(other.Token()) {}

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Weak(); }

    T* Raw() const { return ptr_; }
    const std::weak_ptr<int>& Token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace engine
