// tarvolen-pack --osm FILE --out DIR: builds a guide package from an OpenStreetMap extract.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/pack/package.h"

namespace {
// The stream is a parameter because requested help goes to stdout, while mistakes on the command
// line print the same text to stderr.
void usage(FILE* f) {
  std::fprintf(f,
               "usage: tarvolen-pack --osm FILE --out DIR [--photos DIR] [--no-tiles] [--threads N] [--quiet]\n"
               "Builds a guide package folder from an OpenStreetMap extract (.osm or .osm.pbf).\n"
               "  --photos DIR  real photos named n<node id>.jpg or w<way id>.jpg (then _2, _3 ...)\n"
               "  --no-tiles    write an offline tile package without tiles\n");
}
}  // namespace

int main(int argc, char** argv) {
  tvpack::PackOptions opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the current option, or exits with 1 if there is none. It advances
    // the loop's own i, so the value is not read again as an option: with "--osm a.pbf --quiet", i
    // goes from 1 to 2 here and the loop resumes at 3.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tarvolen-pack: %s needs a value\n", a.c_str());
        std::exit(1);
      }
      into = argv[++i];
    };
    if (a == "--osm") value(opt.osm);
    else if (a == "--out") value(opt.out);
    else if (a == "--photos") value(opt.photos);
    else if (a == "--no-tiles") opt.tiles = false;
    else if (a == "--quiet") opt.quiet = true;
    else if (a == "--threads") {
      std::string n;
      value(n);
      // atoi gives 0 for text that does not start with a number, so "--threads x" passes on 0.
      opt.threads = std::atoi(n.c_str());
    } else if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "tarvolen-pack: unknown argument %s\n", a.c_str());
      usage(stderr);
      return 1;
    }
  }
  // Checked after the loop, so the two required options may stand anywhere on the command line.
  if (opt.osm.empty() || opt.out.empty()) {
    usage(stderr);
    return 1;
  }
  tvpack::PackReport report;
  std::string error;
  if (!tvpack::buildPackage(opt, report, &error)) {
    std::fprintf(stderr, "tarvolen-pack: %s\n", error.c_str());
    return 1;
  }
  // A megabyte here is 1,000,000 bytes, so 2,500,000 bytes print as 2.5 MB.
  if (!opt.quiet)
    std::printf("tarvolen-pack: %s: %zu points, %zu road nodes, %zu ways, %zu crossings, %zu tiles, %.1f MB in %.1f s\n",
                opt.out.c_str(), report.points, report.roadNodes, report.roadWays, report.crossings, report.tiles,
                report.bytes / 1e6, report.seconds);
  return 0;
}
