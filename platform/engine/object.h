// The base of everything the engine can destroy (scene objects, components,
// textures, meshes, materials) and the handle type through which code refers to it.
//
// A handle to a destroyed object reads as absent: `get()` returns nullptr, the handle
// converts to false and compares equal to nullptr. Code keeps class-wide handles
// across scene switches and tests them against null, so handles never dangle; the
// object's memory lives until the last handle lets go, its contents are released
// when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace plat {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // A process-wide unique number, in creation order.
  uint64_t instanceId() const { return id_; }
  bool isDestroyed() const { return destroyed_; }

  // Destroys an asset at once (textures, meshes, materials): marks it destroyed and
  // frees what it holds. Scene objects and components are destroyed through the
  // world instead (deferred to the end of the frame, or at once on request).
  static void destroyAsset(Object* o);

 protected:
  // Called once when the object is destroyed, to free what it holds.
  virtual void releaseContents() {}
  void markDestroyed() { destroyed_ = true; }
  friend class World;

 private:
  std::string name_;
  uint64_t id_;
  bool destroyed_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) : p_(o.shared()) {}

  // Live object or nullptr.
  T* get() const { return (p_ && !p_->isDestroyed()) ? p_.get() : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { p_.reset(); }
  const std::shared_ptr<T>& shared() const { return p_; }

  // Two handles are equal when they refer to the same live object, or both to none.
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* o) const { return get() == o; }

 private:
  std::shared_ptr<T> p_;
};

// A handle to an object the caller holds a raw pointer to (nullptr gives none).
template <class T>
Handle<T> handleOf(T* o) {
  if (!o) return {};
  return Handle<T>(std::static_pointer_cast<T>(
      std::const_pointer_cast<Object>(static_cast<const Object*>(o)->shared_from_this())));
}

template <class T, class U>
Handle<T> handleCast(const Handle<U>& h) {
  return Handle<T>(std::dynamic_pointer_cast<T>(h.shared()));
}

// Creates an asset object owned by handles.
template <class T, class... A>
Handle<T> makeAsset(A&&... args) {
  return Handle<T>(std::make_shared<T>(std::forward<A>(args)...));
}

}  // namespace plat
