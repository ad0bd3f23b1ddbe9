// The live members of a kind of component (renderers, cameras, colliders): added in
// onEnable, removed in onDisable and on destruction, each in constant time. Each
// member keeps its own place in the list in an int (-1 while it is not listed).
#pragma once

#include <vector>

#include "platform/engine/object.h"

namespace plat {

template <class T>
class ActiveList {
 public:
  void add(T* item, int* place) {
    if (*place >= 0) return;
    *place = static_cast<int>(items_.size());
    items_.push_back(item);
    places_.push_back(place);
  }
  void remove(int* place) {
    const int i = *place;
    if (i < 0) return;
    const int last = static_cast<int>(items_.size()) - 1;
    items_[i] = items_[last];
    places_[i] = places_[last];
    *places_[i] = i;
    items_.pop_back();
    places_.pop_back();
    *place = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<int*> places_;
};

// An asset a component shares with others until it asks for its own copy (a
// renderer's material, a mesh filter's mesh): the first own() copies it, later ones
// return that copy.
template <class T>
class SharedOrOwn {
 public:
  const Handle<T>& get() const { return asset_; }
  void share(Handle<T> a) {
    asset_ = std::move(a);
    owned_ = false;
  }
  void keep(Handle<T> a) {
    asset_ = std::move(a);
    owned_ = static_cast<bool>(asset_);
  }
  const Handle<T>& own() {
    if (!owned_ || !asset_) {
      asset_ = asset_ ? makeAsset<T>(*asset_) : makeAsset<T>();
      owned_ = true;
    }
    return asset_;
  }
  bool owned() const { return owned_; }

 private:
  Handle<T> asset_;
  bool owned_ = false;
};

}  // namespace plat
