// Large pages for large arrays that are filled once, right after they are made.
//
//   std::vector<Record> v;
//   v.reserve(n);
//   plat::preferLargePages(v.data(), n * sizeof(Record));   // before the first write
//   ... fill v ...
//
// The first write to each page of fresh memory costs the process a page fault; an
// array of tens of megabytes filled at once (the road graph of a large region) pays
// thousands of them, more than the filling itself. preferLargePages asks the system
// to back the part of [p, p + bytes) that covers whole large pages (2 MiB on
// Linux) with such pages, so that a fault maps 512 small pages' worth at once.
// Only a hint: where the system has no large pages, refuses or has none free, or
// the range covers no whole large page (anything under 2 MiB), nothing changes, and
// the memory reads and writes as before. Memory already written keeps its pages.
#pragma once

#include <cstddef>

namespace plat {

void preferLargePages(void* p, size_t bytes);

}  // namespace plat
