// Room for a large array of the road graph, made before the array is filled.
//
// A graph load fills arrays of up to tens of megabytes (the nodes, their sorted
// copy, the crossing entries) once each, in fresh memory: in a large region the
// first write to each page, a page fault, costs more than the filling. These make
// the room and ask for large pages on it (plat::preferLargePages: only a hint, and
// nothing for arrays under 2 MiB), before anything is written.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/large_pages.h"

// Makes `v` (empty) able to hold `n` elements without growing.
template <typename T>
void reserveLarge(std::vector<T>& v, size_t n) {
  v.reserve(n);
  plat::preferLargePages(v.data(), v.capacity() * sizeof(T));
}

// `n` elements of raw storage: every element must be written before it is read.
template <typename T>
std::unique_ptr<T[]> makeLarge(size_t n) {
  std::unique_ptr<T[]> a = std::make_unique_for_overwrite<T[]>(n);
  plat::preferLargePages(a.get(), n * sizeof(T));
  return a;
}
