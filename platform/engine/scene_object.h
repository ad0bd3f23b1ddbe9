// Scene objects, their transforms and their components.
//
// A scene object has a name, a layer (0 to 31), an active flag, a transform with an
// ordered list of children, and components. The world (world.h) owns every scene
// object; code refers to them through raw pointers within a frame and through
// Handle<SceneObject> across frames. Components are owned by their object.
//
// Component callbacks (the engine calls them; a component overrides what it needs):
//   awake      once, when the component is added to an object active in the hierarchy,
//              or when its object first becomes active;
//   onEnable   after awake, and whenever the component becomes enabled and its object
//              active in the hierarchy;
//   start      once, before the component's first update;
//   update, lateUpdate, onGUI, onPause, onQuit: see frame_loop.h for the order of a frame;
//   onDisable  whenever it stops being enabled and active, and before onDestroy;
//   onDestroy  once, when the component or its object is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/task.h"

namespace plat {

class SceneObject;
class Component;
class World;

class Transform {
 public:
  SceneObject& sceneObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Reparents. With worldPositionStays the world position, rotation and (as far as a
  // shear-free result allows) scale are kept; otherwise the local values are kept.
  // A parent inside this transform's own subtree is refused.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int i);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform* other) const;
  // A direct child by name, or a path of names separated by "/".
  Transform* find(std::string_view path) const;
  void detachChildren();

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s);

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
  // The world scale, ignoring any shear.
  Vector3 lossyScale() const;
  void setPositionAndRotation(Vector3 p, Quaternion q);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  // Moves by delta, in world axes (selfSpace false) or the object's own axes.
  void translate(Vector3 delta, bool selfSpace = false);
  // Rotates by Euler angles, about the object's own axes (selfSpace) or world axes.
  void rotate(Vector3 eulerDegrees, bool selfSpace = true);
  void rotate(Vector3 axis, float degrees, bool selfSpace = true);
  // Rotates position and orientation about a world point and world axis.
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

  Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
  Vector3 inverseTransformPoint(Vector3 p) const;
  Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 inverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }

  // Bumped whenever this transform's world placement changes (own or an ancestor's).
  uint64_t worldVersion() const;

 private:
  friend class SceneObject;
  friend class World;
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  void markWorldDirty();
  // Turns by q about the object's own axes (selfSpace) or the world axes.
  void applyRotation(Quaternion q, bool selfSpace);
  void attachChild(Transform* c, int index);
  void detachChild(Transform* c);

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4x4 world_{};
  mutable Quaternion worldRotation_{};
  mutable bool worldDirty_ = true;
  mutable uint64_t worldVersion_ = 1;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // GUI callbacks: a component that draws or takes GUI events calls useGUI(depth).
  // Lower depth is drawn on top and sees input first.
  void useGUI(int depth = 0);
  bool usesGUI() const { return usesGUI_; }
  int guiDepth() const { return guiDepth_; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onGUI() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onQuit() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Resumable tasks owned by this component (task.h): started at once, stopped when
  // the component is destroyed.
  TaskHandle startTask(Task task) { return Tasks::start(this, std::move(task)); }
  void stopAllTasks() { Tasks::stopOwnedBy(this); }
  static void stopTask(TaskHandle& t) { t.stop(); }

  // Copy of this component for an object copy; components that can be copied
  // override it (the engine's renderers and colliders do). nullptr: not copied.
  virtual std::shared_ptr<Component> clone() const { return nullptr; }

  // Engine bookkeeping, read by the world's frame loop.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  uint64_t order() const { return order_; }

 protected:
  // Called by clone() implementations to copy the enabled flag and GUI registration.
  void copyBaseFrom(const Component& other);

 private:
  friend class SceneObject;
  friend class World;
  friend class Tasks;
  friend void forgetTaskOwner(detail::TaskRecord&);
  SceneObject* owner_ = nullptr;
  int taskCount_ = 0;  // live tasks owned by this component
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable delivered and onDisable not yet
  bool usesGUI_ = false;
  int guiDepth_ = 0;
  uint64_t order_ = 0;  // creation sequence: the order of the per-frame callbacks
};

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  // Creates an object in the current world, at the origin, without a parent.
  static SceneObject* create(std::string name = "New Object");
  // Creates an object under `parent` at local position zero.
  static SceneObject* create(std::string name, Transform* parent);
  // Copies an object with its children and copyable components ("(Clone)" is not
  // appended; the copy keeps the original's name). Placed under `parent` keeping the
  // original's local placement, or at the original's world placement without one.
  static SceneObject* copy(const SceneObject& original, Transform* parent = nullptr);
  // First object active in the hierarchy with that name (a name with "/" is a path
  // from a root object), or nullptr.
  static SceneObject* find(std::string_view name);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = (layer < 0 || layer > 31) ? 0 : layer; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active (kept up to date on every change, so
  // the per-frame passes read one flag).
  bool activeInHierarchy() const { return activeInHierarchy_ && !isDestroyed(); }
  void setActive(bool active);
  // Sets the activity of this object and of every descendant (depth first, the
  // object before its children), so that each keeps the flag after a parent is
  // switched again; setActive alone leaves the children's own flags as they were.
  void setActiveRecursively(bool active);

  // Keeps this (root) object when another scene is loaded.
  void keepAcrossScenes();
  bool keptAcrossScenes() const { return kept_; }

  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->sceneObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (!c->isDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children())
      c->sceneObject().template getComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  Handle<SceneObject> handle() { return handleOf(this); }

  // Adds a component made elsewhere (addComponent is the usual way).
  void attachComponent(std::shared_ptr<Component> c);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  static SceneObject* copyTree(const SceneObject& src, Transform* parent, bool isRoot);
  void propagateActive(bool wasActive);
  void refreshActiveCache();
  void deliverEnable(Component& c);
  void deliverDisable(Component& c);

  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool kept_ = false;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace plat
