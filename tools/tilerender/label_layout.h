// The map's texts: place-name labels. Labels are placed
// once per zoom over the whole map, in world pixels of that zoom, so a label that
// crosses a tile border is drawn in the same place on both tiles and labels never
// overlap one another. Texts are turned into outlines here, once, on one thread:
// the rendering threads only fill ready-made paths, which keeps their output the
// same whatever the threads do (font rasterising shares state between threads).
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/tilerender/osm_features.h"
#include "tools/tilerender/tile_geometry.h"

namespace tvtools::tiles {

// A text's outline, with its origin at (0, 0).
struct TextShape {
  std::vector<cairo_path_data_t> path;
  double advance = 0;  // horizontal advance of the whole text
  double width = 0, height = 0, xBearing = 0, yBearing = 0;
};

struct Label {
  TextShape shape;
  PlaceKind kind = PlaceKind::Village;
  double originX = 0, originY = 0;  // where the text's origin goes, in pixels of the zoom
  BBox box;                         // the space it takes, in pixels of the zoom
};

struct MapText {
  std::vector<std::vector<Label>> labels;  // labels[z]: the labels drawn at zoom z
};

MapText layoutText(const std::vector<PlaceFeature>& places, const std::vector<int>& zooms);

// Adds a shape to the current path with its origin at (x, y).
void appendShape(cairo_t* cr, const TextShape& s, double x, double y);

}  // namespace tvtools::tiles
