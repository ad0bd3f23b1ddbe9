// `FlatRun`, a read-only list that is a stretch of one flat array owned elsewhere.
//
// The road graph keeps the node lists of all ways, the entries of all crossings and
// the ways of all shared nodes each in one flat array, filled once by the load, and
// hands out each record's part of it as a run: a load allocates a handful of arrays
// for the whole graph instead of one or more per way, crossing and shared node.
//
// A run stays valid while the array it points into is neither resized nor freed:
// the owner (the graph store or the router) is therefore not copyable. A default
// run is empty.
#pragma once

#include <cstddef>

template <typename T>
class FlatRun {
 public:
  using value_type = T;
  using const_iterator = const T*;
  using iterator = const T*;
  FlatRun() = default;
  FlatRun(const T* first, size_t count) : first_(first), count_(count) {}
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const T& operator[](size_t i) const { return first_[i]; }
  const T* begin() const { return first_; }
  const T* end() const { return first_ + count_; }
  const T& front() const { return first_[0]; }
  const T& back() const { return first_[count_ - 1]; }

 private:
  const T* first_ = nullptr;
  size_t count_ = 0;
};
