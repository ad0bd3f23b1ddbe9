/*
 * A projected system is turned into one PROJ operation that takes degrees with longitude first,
 * and the same operation then runs in both directions. Construction parses the text, takes out its
 * conversion and ellipsoid, and either writes a new pipeline for methods named Mercator or asks
 * PROJ for a transformation from the geographic base. An object is handed out only when the
 * operation exists, so forward and inverse use it without a null check.
 */
#include "platform/codec/coords.h"

#include <proj.h>

#include <cmath>
#include <limits>

#include "platform/codec/numtext.h"

namespace plat::codec {

// The operation was created in the context, so it is destroyed first.
struct CoordinateTransform::Impl {
  PJ_CONTEXT* ctx = nullptr;
  PJ* op = nullptr;
  ~Impl() {
    if (op) proj_destroy(op);
    if (ctx) proj_context_destroy(ctx);
  }
};

namespace {

// Owns a PJ* for the length of a scope.
struct PjPtr {
  // In fromWkt these are declared after impl, so on an early return they are destroyed while the
  // context is still alive.
  PJ* p = nullptr;
  explicit PjPtr(PJ* q) : p(q) {}
  ~PjPtr() {
    if (p) proj_destroy(p);
  }
  PjPtr(const PjPtr&) = delete;
  PjPtr& operator=(const PjPtr&) = delete;
};

void setError(std::string* error, std::string msg) {
  if (error) *error = std::move(msg);
}

bool isMercator(const std::string& method) {
  return method.find("Mercator") != std::string::npos || method.find("mercator") != std::string::npos;
}

// Collects what a Mercator operation needs. Returns false when a parameter is not in
// a unit we can convert (metres, degrees, unity).
struct MercatorParams {
  // These defaults stand for parameters the text leaves out: scale 1 and no offsets. NaN marks an
  // absent semi_minor, as 0 could be a given value.
  double lon0 = 0, lat0 = 0, k = 1, x0 = 0, y0 = 0, latTs = 0;
  bool hasLatTs = false;
  double semiMinorParam = std::numeric_limits<double>::quiet_NaN();
};

// Parameters with other names are ignored. When PROJ cannot deliver one, the result is false and
// the caller takes the general route.
bool readMercatorParams(PJ_CONTEXT* ctx, PJ* conv, MercatorParams& mp) {
  int n = proj_coordoperation_get_param_count(ctx, conv);
  for (int i = 0; i < n; ++i) {
    const char* name = nullptr;
    double value = 0, convFactor = 1;
    const char* unitCategory = nullptr;
    if (!proj_coordoperation_get_param(ctx, conv, i, &name, nullptr, nullptr, &value, nullptr,
                                       &convFactor, nullptr, nullptr, nullptr, &unitCategory))
      return false;
    std::string nm = name ? name : "";
    std::string cat = unitCategory ? unitCategory : "";
    // Angular parameters come in their own unit; convFactor takes them to radians.
    double deg = cat == "angular" ? value * convFactor * 180.0 / M_PI : value;
    double lin = cat == "linear" ? value * convFactor : value;
    // Each parameter is matched under two spellings, the EPSG name and the WKT1 name.
    if (nm == "Longitude of natural origin" || nm == "central_meridian") mp.lon0 = deg;
    else if (nm == "Latitude of natural origin" || nm == "latitude_of_origin") mp.lat0 = deg;
    else if (nm == "Latitude of 1st standard parallel" || nm == "standard_parallel_1") { mp.latTs = deg; mp.hasLatTs = true; }
    else if (nm == "Scale factor at natural origin" || nm == "scale_factor") mp.k = value;
    else if (nm == "False easting" || nm == "false_easting") mp.x0 = lin;
    else if (nm == "False northing" || nm == "false_northing") mp.y0 = lin;
    else if (nm == "semi_minor") mp.semiMinorParam = lin;
  }
  return true;
}

}  // namespace

CoordinateTransform::CoordinateTransform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the header only declares Impl, and unique_ptr needs the full type to delete
// it.
CoordinateTransform::~CoordinateTransform() = default;

std::unique_ptr<CoordinateTransform> CoordinateTransform::fromWkt(std::string_view wkt, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->ctx = proj_context_create();
  if (!impl->ctx) {
    setError(error, "coordinate library unavailable");
    return nullptr;
  }
  proj_log_level(impl->ctx, PJ_LOG_NONE);
  // PROJ wants a terminated C string, which a string_view does not promise.
  std::string text(wkt);
  PROJ_STRING_LIST warnings = nullptr, errors = nullptr;
  PjPtr crs(proj_create_from_wkt(impl->ctx, text.c_str(), nullptr, &warnings, &errors));
  // The caller owns both lists and must free them; their texts are dropped, and only a null crs
  // counts as a parse failure.
  if (warnings) proj_string_list_destroy(warnings);
  if (errors) proj_string_list_destroy(errors);
  if (!crs.p) {
    setError(error, "the coordinate system definition does not parse");
    return nullptr;
  }
  if (proj_get_type(crs.p) != PJ_TYPE_PROJECTED_CRS) {
    setError(error, "the coordinate system is not a projected one");
    return nullptr;
  }
  // Copied because the returned text belongs to crs, which is destroyed when this function ends.
  std::string name = proj_get_name(crs.p) ? proj_get_name(crs.p) : "";
  PjPtr conv(proj_crs_get_coordoperation(impl->ctx, crs.p));
  PjPtr ellipsoid(proj_get_ellipsoid(impl->ctx, crs.p));
  if (!conv.p || !ellipsoid.p) {
    setError(error, "the coordinate system has no projection");
    return nullptr;
  }
  double a = 0, b = 0, invFlattening = 0;
  int bComputed = 0;
  proj_ellipsoid_get_parameters(impl->ctx, ellipsoid.p, &a, &b, &bComputed, &invFlattening);

  // Method name: the conversion of a WKT1 text carries its name in the method.
  const char* methodName = nullptr;
  proj_coordoperation_get_method_info(impl->ctx, conv.p, &methodName, nullptr, nullptr);
  std::string method = methodName ? methodName : "";

  std::string definition;
  MercatorParams mp;
  if (isMercator(method) && readMercatorParams(impl->ctx, conv.p, mp)) {
    // A "semi_minor" projection parameter overrides the figure's minor axis.
    double minor = std::isfinite(mp.semiMinorParam) && mp.semiMinorParam > 0 ? mp.semiMinorParam : b;
    // The merc step works in radians, hence the unit step before it. Run inversely, the steps go
    // in reverse order, so results come out in degrees.
    definition = "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=merc";
    definition += " +a=" + formatDouble(a) + " +b=" + formatDouble(minor);
    definition += " +lon_0=" + formatDouble(mp.lon0);
    // A standard parallel fixes the scale by itself, so the scale factor is written only when
    // there is none.
    if (mp.hasLatTs)
      definition += " +lat_ts=" + formatDouble(mp.latTs);
    else
      definition += " +k_0=" + formatDouble(mp.k);
    definition += " +x_0=" + formatDouble(mp.x0) + " +y_0=" + formatDouble(mp.y0);
    impl->op = proj_create(impl->ctx, definition.c_str());
  } else {
    // Any other projected system: PROJ's own transformation from its geographic base,
    // with longitude first.
    PjPtr geo(proj_crs_get_geodetic_crs(impl->ctx, crs.p));
    if (geo.p) {
      PjPtr raw(proj_create_crs_to_crs_from_pj(impl->ctx, geo.p, crs.p, nullptr, nullptr));
      // Normalizing returns a new object, so raw is still freed on its own. Without this step the
      // axis order of the systems would apply, which often puts latitude first.
      if (raw.p) impl->op = proj_normalize_for_visualization(impl->ctx, raw.p);
    }
    if (impl->op) {
      const char* s = proj_as_proj_string(impl->ctx, impl->op, PJ_PROJ_5, nullptr);
      definition = s ? s : "";
    }
  }
  // Covers both routes, including a pipeline text PROJ rejects.
  if (!impl->op) {
    setError(error, "no transformation for the coordinate system");
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. From here on impl is empty and the
  // new object owns the context.
  std::unique_ptr<CoordinateTransform> t(new CoordinateTransform(std::move(impl)));
  t->name_ = std::move(name);
  t->definition_ = std::move(definition);
  return t;
}

std::array<double, 2> CoordinateTransform::forward(double lon, double lat) const {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(lon) || !std::isfinite(lat)) return {nan, nan};
  // PROJ reports a failed point with infinite coordinates, which the next test turns into NaN. The
  // call works on the shared operation, so one object should not be used by several threads at
  // once, although the method is const.
  PJ_COORD c = proj_trans(impl_->op, PJ_FWD, proj_coord(lon, lat, 0, 0));
  if (!std::isfinite(c.xy.x) || !std::isfinite(c.xy.y)) return {nan, nan};
  return {c.xy.x, c.xy.y};
}

std::array<double, 2> CoordinateTransform::inverse(double x, double y) const {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(x) || !std::isfinite(y)) return {nan, nan};
  PJ_COORD c = proj_trans(impl_->op, PJ_INV, proj_coord(x, y, 0, 0));
  if (!std::isfinite(c.lp.lam) || !std::isfinite(c.lp.phi)) return {nan, nan};
  // Despite the names lam and phi, these are degrees, because the operation's input side is in
  // degrees.
  return {c.lp.lam, c.lp.phi};
}

}  // namespace plat::codec
