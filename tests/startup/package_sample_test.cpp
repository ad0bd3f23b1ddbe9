// ctest-label: startup texts
// ctest-fixtures: sample-package
// The guide package built from the sample island loads with every count its files declare.
#include "package_check.h"

namespace {

class SampleGuideData : public packagecheck::PackageTest {};

TEST_F(SampleGuideData, LoadsWholly) {
  if (!load(tvtest::builtPackage("sample-package"))) GTEST_SKIP() << "the sample package was not built";
  checkStore();
  checkMenu();
  checkSecondRead();
}

}  // namespace
