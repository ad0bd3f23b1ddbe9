/*
 * Maps file numbers to names, tells which numbers are served as archive, plain or both, and turns
 * the code in a file name into a text language index.
 */
#include "tools/pack/data_files.h"

namespace tvpack {

std::string dataFileName(int k) {
  static const char* const fixed[] = {
      "crc.bin", "lang.bin", "attributes_common.bin", "attributes_el.bin", "attributes_en.bin", "attributes_fr.bin",
      "attributes_de.bin", "markernames_el.bin", "markernames_en.bin", "markernames_fr.bin", "markernames_de.bin",
      "markers_common.bin", "markers_Scommon.bin", "markerSD_el.bin", "markerSD_en.bin", "markerSD_fr.bin",
      "markerSD_de.bin", "photos_basic.idx"};
  // The table must hold exactly kFirstPhotoPack names, as this check is the only bound on the
  // index.
  if (k >= 0 && k < kFirstPhotoPack) return fixed[k];
  if (k >= kFirstPhotoPack && k < kFirstPhotoPack + kPhotoPacks) return "pb" + std::to_string(k - 17) + ".bin";
  switch (k) {
    case 118: return "mdata.bin";
    case 119: return "nodes.nbf";
    case 120: return "ways.wbf";
    case 121: return "cross.cbf";
    case 122: return "map.bin";
    // Numbers outside the table give an empty name.
    default: return "";
  }
}

bool servedAsArchive(int k) { return (k >= 7 && k <= 16) || (k >= 119 && k <= 121); }

// True for 11 and 12 as well, so the two predicates are not opposites.
bool servedPlain(int k) { return !servedAsArchive(k) || k == 11 || k == 12; }

int languageOfCode(const std::string& code) {
  if (code == "el") return 0;
  if (code == "en") return 1;
  if (code == "de") return 2;
  if (code == "fr") return 3;
  return -1;
}

}  // namespace tvpack
