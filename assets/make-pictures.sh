#!/usr/bin/env bash
# Draws the picture of the help window: an ATmega8 in its 28-pin package on a green board,
# 110 by 157 pixels, the size of the picture box. The program embeds the JPEG this writes when
# it is built; run this again after a change here and commit the new JPEG with it.
# Needs ImageMagick (convert) and the DejaVu fonts.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

width=110 height=157
body_left=32 body_right=78 body_top=10 body_bottom=147
pins=14 pin_length=9 pin_height=5

# Pins and the copper traces that lead away from them, both sides at once.
draw=()
pitch=$(((body_bottom - body_top) / pins))
for ((i = 0; i < pins; i++)); do
  y=$((body_top + pitch / 2 + i * pitch - pin_height / 2))
  mid=$((y + pin_height / 2))
  draw+=(-fill '#b87333' -draw "rectangle 0,$((mid - 1)) $((body_left - pin_length)),$((mid + 1))")
  draw+=(-fill '#b87333' -draw "rectangle $((body_right + pin_length)),$((mid - 1)) $width,$((mid + 1))")
  draw+=(-fill '#c8ccd0' -draw "rectangle $((body_left - pin_length)),$y $((body_left - 1)),$((y + pin_height))")
  draw+=(-fill '#c8ccd0' -draw "rectangle $((body_right + 1)),$y $((body_right + pin_length)),$((y + pin_height))")
done

convert -size "${width}x${height}" xc:'#1f6b3a' \
  "${draw[@]}" \
  -fill '#202226' -draw "rectangle $body_left,$body_top $body_right,$body_bottom" \
  -fill '#1f6b3a' -draw "circle $(((body_left + body_right) / 2)),$body_top $(((body_left + body_right) / 2 + 5)),$body_top" \
  -fill '#5a5e66' -draw "circle $((body_left + 7)),$((body_top + 10)) $((body_left + 9)),$((body_top + 10))" \
  -fill '#e8e8e8' -font DejaVu-Sans-Bold -pointsize 12 \
  -gravity center -draw "rotate 90 text 0,-6 'ATmega8'" \
  -fill '#c03030' -font DejaVu-Sans-Bold -pointsize 9 \
  -draw "rotate 90 text 0,8 'AVR'" \
  -strip -interlace none -sampling-factor 2x2 -quality 90 \
  help-picture.jpg
