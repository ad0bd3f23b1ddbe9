// Class-wide fields of `mh` (a namespace that every folder adding operations
// reopens) that the start scene allocates before their users exist.
#pragma once

#include <cstdint>
#include <vector>

namespace mh {

// The photo read buffer: emptied by the start-scene controller at its first creation
// in a process; the point pages read a photo's bytes from its photo pack into it.
inline std::vector<uint8_t> bar;

}  // namespace mh
