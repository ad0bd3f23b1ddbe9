// The photo service: "a/b/c.jpg" paths built from the photo codes of the points.
// A real picture in the package's photo folder is served as it is; any other code
// gets a picture made up from the code, the same one every time.
#pragma once

#include <string>

namespace tvserver {

// JPEG bytes of the made-up picture for a photo path; empty if encoding fails.
std::string madeUpPhoto(const std::string& path);

}  // namespace tvserver
