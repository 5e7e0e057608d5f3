# Sourced by the real-window tests. outer_rect WINDOW prints the window's outer rectangle, its
# client and the window manager's frame together, in the display's pixels, and then where its
# client stands: "LEFT TOP WIDTH HEIGHT CLIENT_X CLIENT_Y". It waits until the window manager has
# set the frame's extents (left, right, top, bottom) on the window, and fails, saying so on
# standard error, when none come.
outer_rect() {
  local extents='' left right top bottom x y w h
  for _ in $(seq 200); do
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -nE 's/.*= ([0-9, ]+)$/\1/p' | tr -d ,)
    [ -n "$extents" ] && break
    sleep 0.05
  done
  [ -n "$extents" ] || { echo "the window manager set no frame extents on window $1" >&2; return 1; }
  read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "x=" $4 }
    /Absolute upper-left Y:/ { print "y=" $4 } /Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
  echo "frame extents $left, $right, $top, $bottom; client at $x, $y, $w x $h" >&2
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $x $y"
}
