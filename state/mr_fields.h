// Class-wide fields of the route controller `mr` that the start scene allocates
// before the router exists. The controller derives from this group, so the fields
// read as mr::pointIndexsToKeep.
#pragma once

#include <vector>

struct mrKeptPoints {
  // Indexes of the route points kept when a route is cleaned up; a new empty list
  // at the start-scene controller's first creation in a process.
  static inline std::vector<int> pointIndexsToKeep;
};
