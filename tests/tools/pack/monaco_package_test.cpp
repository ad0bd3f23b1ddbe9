// ctest-label: pack
// link-libraries: LibArchive::LibArchive
// ctest-fixtures: monaco-package
// Reads every file of the package built from the Monaco extract back (skipped when
// the extract is absent).
#include "tests/tools/pack/package_checks.h"

namespace packtest {
INSTANTIATE_TEST_SUITE_P(Monaco, Package, ::testing::Values("monaco-package"));
}  // namespace packtest
