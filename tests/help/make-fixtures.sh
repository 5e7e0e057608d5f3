#!/usr/bin/env bash
# Makes the decoder's test pictures from the help window's picture: the same picture as a
# progressive JPEG (several scans) and as a one-channel grey JPEG. Needs ImageMagick. Run it
# after assets/make-pictures.sh has changed the picture, and commit what it writes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source=../../assets/help-picture.jpg
convert "$source" -strip -interlace Plane -quality 90 data/progressive.jpg
convert "$source" -strip -interlace none -colorspace Gray -type Grayscale -quality 90 data/grey.jpg
