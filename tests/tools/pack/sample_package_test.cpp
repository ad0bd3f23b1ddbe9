// ctest-label: pack
// link-libraries: LibArchive::LibArchive
// ctest-fixtures: sample-package
// Reads every file of the sample island's package back.
#include "tests/tools/pack/package_checks.h"

namespace packtest {
INSTANTIATE_TEST_SUITE_P(Sample, Package, ::testing::Values("sample-package"));
}  // namespace packtest
