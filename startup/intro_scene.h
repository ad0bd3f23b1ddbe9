// The start scene "intro": its controller object and the pictures supplied with it.
#pragma once

#include <cstdint>
#include <vector>

namespace introscene {

// Registers the scene "intro" with the engine.
void registerScene();
// What the scene's builder does: creates the object "intro" carrying the start-scene
// controller, whose creation step runs before that of any later object of the scene.
void build();
// The placeholder tile picture supplied with the scene (an encoded PNG).
const std::vector<uint8_t>& placeholderTile();

}  // namespace introscene
