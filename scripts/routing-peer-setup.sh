#!/usr/bin/env bash
# Sets up the peer router the routing benchmark compares with: installs Debian's
# routino and libroutino-dev when they are missing (scripts/setup.sh installs them
# with the other packages) and builds its database of the Monaco extract into
# $TARVOLEN_BUILD_DIR/routino-monaco (or build/routino-monaco), from the local
# extract alone. The peer is only a yardstick: neither the program nor its tests
# link it; the benchmark bench_routing_monaco is configured only when the library
# is found, and runs this script itself when the database is missing.
#
#   bash scripts/routing-peer-setup.sh [path/to/monaco.osm.pbf]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_BUILD_DIR:-$root/build}"
osm="${1:-${TARVOLEN_SHARED_DATA:-$root/../shared/data}/monaco.osm.pbf}"
[ -f "$osm" ] || osm="$root/../../shared/data/monaco.osm.pbf"
[ -f "$osm" ] || { echo "no Monaco extract: pass its path" >&2; exit 1; }

if ! dpkg -s routino libroutino-dev >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y routino libroutino-dev >/dev/null
fi

out="$build/routino-monaco"
mkdir -p "$out"
planetsplitter --dir="$out" --prefix=monaco --tagging=/usr/share/routino/tagging.xml "$osm" \
  > "$out/planetsplitter.log" 2>&1 || { tail -20 "$out/planetsplitter.log" >&2; exit 1; }
echo "peer database: $out (prefix monaco)"
