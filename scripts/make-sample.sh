#!/usr/bin/env bash
# Builds a guide package once with the built tools, and does nothing when the
# package is newer than the tools and its input.
#   scripts/make-sample.sh OUTDIR               the made-up sample island
#   scripts/make-sample.sh --osm FILE OUTDIR    an OpenStreetMap extract (skipped,
#                                               with a message, when FILE is absent)
# The tools are taken from $TARVOLEN_BUILD_DIR (default: build/ of this checkout).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TARVOLEN_BUILD_DIR:-$root/build}"
pack="$build/tools/pack/tarvolen-pack"
island="$build/tools/island/tarvolen-island"

osm=""
if [ "${1:-}" = "--osm" ] && [ $# -ge 2 ]; then
  osm="$2"
  shift 2
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--osm FILE] OUTDIR" >&2
  exit 1
fi
out="${1%/}"

if [ -n "$osm" ] && [ ! -f "$osm" ]; then
  echo "make-sample: $osm is absent; no package built"
  exit 0
fi

# What the package is made from.
deps=("$pack" "$0")
if [ -n "$osm" ]; then deps+=("$osm"); else deps+=("$island"); fi
for tool in "$pack" "$island"; do
  if [ "$tool" = "$island" ] && [ -n "$osm" ]; then continue; fi
  if [ ! -x "$tool" ]; then
    echo "make-sample: $tool is missing; build first (scripts/build.sh)" >&2
    exit 1
  fi
done

stamp="$out/current.txt"
if [ -f "$stamp" ]; then
  fresh=1
  for dep in "${deps[@]}"; do
    if [ "$dep" -nt "$stamp" ]; then fresh=0; fi
  done
  if [ "$fresh" = 1 ]; then
    echo "make-sample: $out is up to date"
    exit 0
  fi
fi

mkdir -p "$(dirname "$out")"
if [ -z "$osm" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/tarvolen-sample.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  "$island" "$work/island.osm"
  osm="$work/island.osm"
fi
"$pack" --osm "$osm" --out "$out"
