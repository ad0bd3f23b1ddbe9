// ctest-label: startup texts
// ctest-fixtures: monaco-package
// The guide package built from the Monaco extract loads with every count its files declare.
#include "package_check.h"

namespace {

class MonacoGuideData : public packagecheck::PackageTest {};

TEST_F(MonacoGuideData, LoadsWholly) {
  if (!load(tvtest::builtPackage("monaco-package"))) GTEST_SKIP() << "the monaco package was not built";
  checkStore();
  checkMenu();
  checkSecondRead();
}

}  // namespace
