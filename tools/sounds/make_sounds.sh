#!/usr/bin/env bash
# Cocoa Road: builds every sound effect, spoken cheer and the music loop
# from scratch with sox, espeak-ng and festival (spoken lines, see
# blocks/20-voices.sh). Nothing is downloaded or sampled.
#
#   tools/sounds/make_sounds.sh        (from anywhere; writes assets/sounds/)
#
# Output: WAV, 22050 Hz, mono, 16-bit signed PCM, plain 44-byte header.
# Effects peak at about -3 dBFS, the truck engine and the music at -8 dBFS.
# sox runs with -R so noise and dither are seeded: a rerun gives the same bytes.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
OUT="$ROOT/assets/sounds"
mkdir -p "$OUT"

for tool in sox soxi espeak-ng awk; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (apt-get install -y sox espeak-ng)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

RATE=22050
SX=(sox -R -V2)                                  # seeded; warnings (clipping) shown
F32=(-r "$RATE" -c 1 -e floating-point -b 32)    # working format (no clipping)
VOICE="en-us+f5"                                 # breathy, smooth female variant

# shellcheck source=lib.sh
source "$HERE/lib.sh"

# Each block makes the sounds of one part of the game; a new level adds a
# block of its own (blocks/NN-name.sh), run in file-name order.
for block in "$HERE"/blocks/*.sh; do
  # shellcheck disable=SC1090
  source "$block"
done

# ------------------------------------------------------------- checks ---
# the game reads clip lengths from the header, so insist on the plain layout
status=0
for f in "$OUT"/*.wav; do
  id=$(head -c 40 "$f" | tail -c 4)
  fmt=$(od -An -tu2 -j20 -N2 "$f" | tr -d ' ')
  size=$(od -An -tu4 -j40 -N4 "$f" | tr -d ' ')
  if [[ $id != data || $fmt != 1 || $((size + 44)) != $(stat -c %s "$f") ]]; then
    echo "bad WAV layout: $f" >&2; status=1
  fi
done
((status == 0)) && echo "done: $(ls "$OUT"/*.wav | wc -l) files in $OUT"
exit "$status"
