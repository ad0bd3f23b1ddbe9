/*
 * Maintains the object tree: placement, activity and the component callbacks that follow from
 * them. World placement is cached lazily: setters mark a subtree dirty and the next read
 * recomputes it, parents first. Activity is cached eagerly: setActive() and setParent() refresh
 * the flags of the subtree and only then call propagateActive(), which delivers awake, onEnable
 * and onDisable. Callbacks can change the tree again, so links and flags must be consistent before
 * the first of them runs.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace plat {

// ---------------------------------------------------------------- Transform

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::setSiblingIndex(int i) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // Clamped after the erase, when the list is one shorter: with 3 children, index 3 from
  // setAsLastSibling() becomes 2, which is the end of the remaining two.
  i = std::clamp(i, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + i, this);
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->childCount());
}

// The walk starts at this transform, so it counts as a child of itself; setParent() relies on that
// to refuse a transform as its own parent.
bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Takes the first child that matches at each level and does not go back: with two children named
// "a", "a/b" is looked up under the first only. An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    // Must leave here for the last name, since npos + 1 wraps to 0 and the same name would be
    // looked up again one level down.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::detachChildren() {
  // setParent() erases from children_, so the loop needs its own list.
  auto copy = children_;
  for (Transform* c : copy) c->setParent(nullptr, true);
}

// Only links the two transforms; an index out of range appends. The caller refreshes the activity
// and placement caches, as setParent() does.
void Transform::attachChild(Transform* c, int index) {
  if (index < 0 || index > childCount()) index = childCount();
  children_.insert(children_.begin() + index, c);
  c->parent_ = this;
}

void Transform::detachChild(Transform* c) {
  auto it = std::find(children_.begin(), children_.end(), c);
  if (it != children_.end()) children_.erase(it);
  c->parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(this)) return;
  // Read before the links change, to be compared with the new state at the end.
  bool wasActive = owner_->activeInHierarchy();
  Vector3 wp{}, ws{};
  Quaternion wr{};
  // The world values depend on the old parent chain, so they are taken before detaching.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) parent_->detachChild(this);
  if (newParent) newParent->attachChild(this, -1);
  owner_->refreshActiveCache();
  if (worldPositionStays) {
    if (newParent) {
      localPosition_ = newParent->inverseTransformPoint(wp);
      localRotation_ = (newParent->rotation().inverse() * wr).normalized();
      Vector3 ps = newParent->lossyScale();
      // Divides out the parent's scale per axis: world scale 6 under a parent scale of 2 gives a
      // local 3. With a parent scale of 0 no local value can restore the world scale, so it is
      // stored undivided.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                     ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  markWorldDirty();
  World::current().bumpStructure();
  // Last, because the callbacks may read the placement or reparent again.
  if (owner_->activeInHierarchy() != wasActive) owner_->propagateActive(wasActive);
}

void Transform::markWorldDirty() {
  // Invariant: a dirty transform has only dirty descendants, so the walk can stop
  // at one that is dirty already.
  if (worldDirty_) return;
  worldDirty_ = true;
  // Counts changes from clean to dirty, so several moves without a read in between raise it once.
  ++worldVersion_;
  for (Transform* c : children_) c->markWorldDirty();
}

uint64_t Transform::worldVersion() const {
  // Clears the dirty flag. Otherwise the next change would stop early in markWorldDirty() and a
  // caller comparing versions would miss it.
  localToWorldMatrix();
  return worldVersion_;
}

void Transform::setLocalPosition(Vector3 p) {
  localPosition_ = p;
  markWorldDirty();
}

void Transform::setLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  markWorldDirty();
}

void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  markWorldDirty();
}

// Recomputes on demand. The recursion cleans every ancestor before this transform, which keeps the
// rule that a clean transform has no dirty ancestor.
const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
      world_ = parent_->localToWorldMatrix() * local;
      // Kept apart from the matrix, whose columns also contain scale. The parent was cleaned by
      // the line above, so its rotation is read from the cache.
      worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::setPosition(Vector3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  localToWorldMatrix();
  return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
  setPosition(p);
  setRotation(q);
}

Vector3 Transform::lossyScale() const {
  const Matrix4x4& m = localToWorldMatrix();
  auto len = [&](int col) {
    return std::sqrt(m.at(0, col) * m.at(0, col) + m.at(1, col) * m.at(1, col) +
                     m.at(2, col) * m.at(2, col));
  };
  Vector3 s{len(0), len(1), len(2)};
  // Keep the sign of the own scale chain.
  Vector3 sign{1, 1, 1};
  // Column lengths are never negative, so the signs come from the local scales: x of -2 under a
  // parent x of -3 has length 6 and is flipped twice, giving 6; with only one of them negative it
  // gives -6.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t->localScale_.x < 0) sign.x = -sign.x;
    if (t->localScale_.y < 0) sign.y = -sign.y;
    if (t->localScale_.z < 0) sign.z = -sign.z;
  }
  return Vector3::scale(s, sign);
}

Vector3 Transform::inverseTransformPoint(Vector3 p) const {
  return localToWorldMatrix().inverse().multiplyPoint3x4(p);
}

void Transform::translate(Vector3 delta, bool selfSpace) {
  setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

// The side of the multiplication picks the axes: q on the right turns in the object's own frame, q
// on the left in the world frame.
void Transform::applyRotation(Quaternion q, bool selfSpace) {
  if (selfSpace)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(Vector3 eulerDegrees, bool selfSpace) {
  applyRotation(Quaternion::euler(eulerDegrees), selfSpace);
}

void Transform::rotate(Vector3 axis, float degrees, bool selfSpace) {
  applyRotation(Quaternion::angleAxis(degrees, axis), selfSpace);
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  Vector3 p = position();
  // Turns the offset from the point, then adds the point back: an object at x = 3 turned 180
  // degrees about the y axis through x = 1 has offset 2, which becomes -2, and lands at x = -1.
  setPosition(point + q * (p - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // A target closer than 1e-10 units gives no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-20f) return;
  setRotation(Quaternion::lookRotation(d, worldUp));
}

// ---------------------------------------------------------------- Component

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return !isDestroyed() && enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // On an inactive object only the flag is stored; propagateActive() acts on it when the object
  // becomes active.
  if (!owner_ || isDestroyed() || !owner_->activeInHierarchy()) return;
  if (e)
    owner_->deliverEnable(*this);
  else
    owner_->deliverDisable(*this);
}

void Component::useGUI(int depth) {
  usesGUI_ = true;
  guiDepth_ = depth;
}

// The lifecycle flags are left alone, so that the copy gets its own awake, onEnable and start.
void Component::copyBaseFrom(const Component& other) {
  enabled_ = other.enabled_;
  usesGUI_ = other.usesGUI_;
  guiDepth_ = other.guiDepth_;
}

// ---------------------------------------------------------------- SceneObject

SceneObject::SceneObject(std::string name) : Object(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::create(std::string name) {
  return World::current().adopt(std::make_shared<SceneObject>(std::move(name)));
}

SceneObject* SceneObject::create(std::string name, Transform* parent) {
  SceneObject* o = create(std::move(name));
  if (parent) o->transform().setParent(parent, false);
  return o;
}

SceneObject* SceneObject::copyTree(const SceneObject& src, Transform* parent, bool isRoot) {
  SceneObject* o = SceneObject::create(src.name());
  // The root of the copy is built inactive so that no component wakes before the
  // whole copy exists; the rest keep their own flags.
  o->activeSelf_ = isRoot ? false : src.activeSelf_;
  o->refreshActiveCache();
  o->setLayer(src.layer());
  const Transform& st = src.transform();
  o->transform().setLocalPosition(st.localPosition());
  o->transform().setLocalRotation(st.localRotation());
  o->transform().setLocalScale(st.localScale());
  // A component whose clone() returns nullptr is left out of the copy.
  for (const auto& c : src.components())
    if (!c->isDestroyed())
      if (auto copy = c->clone()) o->attachComponent(std::move(copy));
  for (Transform* c : st.children()) copyTree(c->sceneObject(), &o->transform(), false);
  // Attached after the children were walked, so copying an object beneath itself does not extend
  // the list being copied.
  if (parent) o->transform().setParent(parent, false);
  return o;
}

SceneObject* SceneObject::copy(const SceneObject& original, Transform* parent) {
  SceneObject* o = copyTree(original, parent, true);
  if (!parent) {
    o->transform().setPosition(original.transform().position());
    o->transform().setRotation(original.transform().rotation());
    // The copy has no parent here, so its local scale must hold the whole chain: own scale 3 under
    // a parent scale of 2 becomes 6.
    o->transform().setLocalScale(original.transform().lossyScale());
  }
  // The copied root was built inactive; switching it on after placement lets the root's own
  // components see their final position in awake.
  o->setActive(original.activeSelf());
  return o;
}

SceneObject* SceneObject::find(std::string_view name) {
  World& w = World::current();
  size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = name.substr(0, slash);
    // Roots may share a name, so a root where the rest of the path fails does not end the search.
    for (SceneObject* r : w.rootObjects())
      if (r->name() == first && r->activeInHierarchy()) {
        Transform* t = r->transform().find(name.substr(slash + 1));
        if (t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
      }
    return nullptr;
  }
  for (SceneObject* o : w.allObjects())
    if (o->name() == name && o->activeInHierarchy()) return o;
  return nullptr;
}

void SceneObject::refreshActiveCache() {
  const Transform* p = transform_.parent_;
  bool v = activeSelf_ && (!p || p->owner_->activeInHierarchy_);
  if (v == activeInHierarchy_) return;  // the subtree below is unchanged too
  // Stored before the recursion, because each child reads its parent's cached flag.
  activeInHierarchy_ = v;
  for (Transform* k : transform_.children_) k->owner_->refreshActiveCache();
}

void SceneObject::setActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  refreshActiveCache();
  World::current().bumpStructure();
  // Under an inactive ancestor the own flag changes but the effective state does not, so no
  // callback is due.
  if (activeInHierarchy() != was) propagateActive(was);
}

void SceneObject::setActiveRecursively(bool active) {
  setActive(active);
  for (Transform* c : transform_.children()) c->sceneObject().setActiveRecursively(active);
}

void SceneObject::keepAcrossScenes() {
  // Only root objects can be kept; a child is kept with its root.
  kept_ = true;
  transform_.root()->owner_->kept_ = true;
}

void SceneObject::deliverEnable(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so that awake() toggling the component or object cannot wake it a
    // second time.
    c.awoken_ = true;
    c.awake();
    if (c.isDestroyed() || isDestroyed()) return;
  }
  // Checked again because awake() may have disabled the component, deactivated the object or
  // already caused onEnable through a nested call. enableCalled_ keeps onEnable and onDisable
  // strictly paired.
  if (c.enabled_ && !c.enableCalled_ && activeInHierarchy()) {
    c.enableCalled_ = true;
    c.onEnable();
  }
}

void SceneObject::deliverDisable(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
}

void SceneObject::propagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  // Copy: callbacks may add components or children.
  auto comps = components_;
  for (auto& c : comps) {
    if (c->isDestroyed()) continue;
    if (now)
      deliverEnable(*c);
    else
      deliverDisable(*c);
  }
  auto kids = transform_.children_;
  // A child whose own flag is off was inactive before and still is, so its subtree is skipped.
  for (Transform* k : kids)
    if (k->owner_->activeSelf_ && !k->owner_->isDestroyed()) k->owner_->propagateActive(wasActive);
}

void SceneObject::attachComponent(std::shared_ptr<Component> c) {
  if (!c || isDestroyed()) return;
  c->owner_ = this;
  Component* raw = c.get();
  // Owner, list and world registration come before deliverEnable(), so that awake() can already
  // reach its object and sibling components. On an inactive object, awake waits for
  // propagateActive().
  components_.push_back(std::move(c));
  World::current().registerComponent(raw);
  if (activeInHierarchy()) deliverEnable(*raw);
}

}  // namespace plat
