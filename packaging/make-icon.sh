#!/usr/bin/env bash
# Draws the program's icon: an AVR chip in a flat package whose body carries the lines of a
# source frame. Writes the SVG and, rendered from it by ImageMagick, the 48 and 256 pixel PNGs
# of the hicolor theme into packaging/icons/. The results are kept in the repository, so the
# build needs no ImageMagick; run this again after changing the drawing.
set -euo pipefail
out=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/icons"}
mkdir -p "$out"

# All geometry is in a 256 by 256 box. Six pins on each side of a 160 pixel body.
body=48 size=160 pins=6 pin_w=12 pin_len=26
pitch=$((size / pins))
first=$((body + (pitch - pin_w) / 2))

pin_rects() {
  local i pos
  for ((i = 0; i < pins; i++)); do
    pos=$((first + i * pitch))
    printf '    <rect x="%d" y="%d" width="%d" height="%d"/>\n' \
      "$pos" $((body - pin_len)) "$pin_w" "$pin_len" \
      "$pos" $((body + size)) "$pin_w" "$pin_len" \
      $((body - pin_len)) "$pos" "$pin_len" "$pin_w" \
      $((body + size)) "$pos" "$pin_len" "$pin_w"
  done
}

# The lines of the frame on the chip: comment banners in grey, directives in green,
# instructions in amber, indented by a tab as the frame indents them.
code_lines() {
  local y=84 row x w colour
  for row in "0 96 #8a8f98" "0 64 #7fc97f" "0 80 #7fc97f" "16 72 #f0b64a" "16 56 #f0b64a" \
    "16 84 #f0b64a" "0 96 #8a8f98"; do
    read -r x w colour <<<"$row"
    printf '  <rect x="%d" y="%d" width="%d" height="8" rx="3" fill="%s"/>\n' \
      $((80 + x)) "$y" "$w" "$colour"
    y=$((y + 16))
  done
}

{
  cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <g fill="#c9ccd1" stroke="#8c9096" stroke-width="2">
$(pin_rects)
  </g>
  <rect x="$body" y="$body" width="$size" height="$size" rx="12" fill="#24272c" stroke="#101215" stroke-width="3"/>
  <circle cx="66" cy="66" r="7" fill="#4a4f57"/>
$(code_lines)
</svg>
EOF
} >"$out/quorvane.svg"

for px in 256 48; do
  # Render large and scale down, so that the small icon keeps its pins apart.
  convert -background none -density 384 "$out/quorvane.svg" -resize "${px}x${px}" \
    -define png:exclude-chunks=date,time -strip "PNG32:$out/quorvane-$px.png"
done
