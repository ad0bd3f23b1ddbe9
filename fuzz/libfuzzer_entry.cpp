// The libFuzzer entry of one target program: the build names the target's function
// in TVFUZZ_FUNCTION (fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>

extern "C" int TVFUZZ_FUNCTION(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return TVFUZZ_FUNCTION(data, size); }
