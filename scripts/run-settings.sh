#!/usr/bin/env bash
# Writes the settings file of a run against the local server: every service on
# 127.0.0.1:PORT, the region of the guide package (its world box, town boxes and
# centre, from the package's region.txt), the centre as the simulated position.
#   run-settings.sh PACKAGE_DIR PORT OUTPUT_FILE
set -euo pipefail
package="$1"
port="$2"
out="$3"
region_file="$package/region.txt"
[ -f "$region_file" ] || { echo "no $region_file" >&2; exit 1; }

xml() { printf '%s' "$1" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g'; }

centre="$(sed -n 's/^centre=//p' "$region_file")"
lat="${centre%%,*}"
lon="${centre##*,}"
IFS=, read -r west south east north <<< "$(sed -n 's/^region=//p' "$region_file")"
towns=""
while IFS= read -r line; do
  [ -n "$line" ] || continue
  name="$(xml "${line%%;*}")"
  IFS=, read -r tw ts te tn <<< "${line#*;}"
  towns+="    <town name=\"$name\" west=\"$tw\" south=\"$ts\" east=\"$te\" north=\"$tn\"/>"$'\n'
done < <(sed -n 's/^town=//p' "$region_file")

# The route controller's places (present for a region with a ferry to an islet):
# island box, harbour, default origin, destination boxes (box1 with its east and
# west replacements and the threshold longitude; box2 and box3 with one each).
point() { IFS=, read -r pla plo <<< "$2"; printf '    <%s latitude="%s" longitude="%s"/>\n' "$1" "$pla" "$plo"; }
box() { IFS=, read -r bw bs be bn <<< "$2"; printf '    <%s west="%s" south="%s" east="%s" north="%s"/>\n' "$1" "$bw" "$bs" "$be" "$bn"; }
routing=""
threshold=""
value() { sed -n "s/^$1=//p" "$region_file" | head -n 1; }
if [ -n "$(value island)" ]; then
  routing+="$(box offshoreIsland "$(value island)")"$'\n'
  routing+="$(point port "$(value port)")"$'\n'
  routing+="$(point defaultOrigin "$(value origin)")"$'\n'
  for k in 1 2 3; do
    line="$(value box$k)"
    [ -n "$line" ] || continue
    IFS=";" read -r dbox deast dwest dthr <<< "$line"
    routing+="$(box destinationBox$k "$dbox")"$'\n'
    if [ "$k" = 1 ]; then
      routing+="$(point destinationEast "$deast")"$'\n'
      routing+="$(point destinationWest "$dwest")"$'\n'
      threshold=" destinationThresholdLongitude=\"$dthr\""
    else
      routing+="$(point destination$k "$deast")"$'\n'
    fi
  done
fi

base="http://127.0.0.1:$port"
cat > "$out" <<XML
<settings>
  <dataServer host="127.0.0.1" port="$port" basePath="/tarvolen/data/"/>
  <services commentServer="$base" messages="$base/tarvolen/messages.txt" weather="$base"
            tileServer="$base/topo/" tilesTopo="$base/topo/" tilesHumanitarian="$base/hot/"
            tilesOsmFr="$base/osmfr/" photoServer="$base/photos/"/>
  <region${threshold}>
    <defaultCenter latitude="$lat" longitude="$lon"/>
${routing}
    <worldBounds west="$west" south="$south" east="$east" north="$north"/>
${towns}  </region>
  <device>
    <position latitude="$lat" longitude="$lon"/>
  </device>
</settings>
XML
