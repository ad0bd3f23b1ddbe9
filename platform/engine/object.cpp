/*
 * Numbers objects from an atomic counter and destroys assets on request.
 */
#include "platform/engine/object.h"

#include <atomic>

namespace plat {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : id_(nextId++) {}
Object::Object(std::string name) : name_(std::move(name)), id_(nextId++) {}
Object::~Object() = default;

void Object::destroyAsset(Object* o) {
  if (!o || o->destroyed_) return;
  // Set before releasing, so a nested call returns early.
  o->destroyed_ = true;
  o->releaseContents();
}

}  // namespace plat
