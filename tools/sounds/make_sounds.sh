#!/usr/bin/env bash
# Cocoa Road: builds every sound effect, spoken cheer and the music loop
# from scratch with sox, espeak-ng and festival (spoken lines, see
# blocks/20-voices.sh). Nothing is downloaded or sampled.
#
#   tools/sounds/make_sounds.sh        (from anywhere; writes assets/sounds/)
#
# Made as WAV (22050 Hz, mono, 16-bit signed PCM), then shipped as Ogg
# Vorbis of the same rate and length (oggenc, quality $QUALITY: a tenth of
# the size, and no child hears the difference).
# Effects peak at about -3 dBFS, the truck engine and the music at -8 dBFS.
# sox runs with -R so noise and dither are seeded, and every Ogg stream has
# a fixed serial number: a rerun gives the same bytes.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
SOUNDS="$ROOT/assets/sounds"
QUALITY=4
mkdir -p "$SOUNDS"

for tool in sox soxi espeak-ng awk oggenc oggdec; do
  command -v "$tool" >/dev/null ||
    { echo "missing tool: $tool (apt-get install -y sox espeak-ng vorbis-tools)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
OUT="$WORK/wav"                                  # the blocks' finished WAVs
mkdir -p "$OUT"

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

# ------------------------------------------------------- to Ogg, checks ---
# The game reads a clip's length from its last Ogg page and loops play
# their samples end to end, so each Ogg must decode to exactly its WAV's
# samples (libvorbis trims the encoder's padding by the granule position).
rm -f "$SOUNDS"/*.wav "$SOUNDS"/*.ogg
status=0
for f in "$OUT"/*.wav; do
  name=$(basename "$f" .wav)
  oggenc -Q -q "$QUALITY" --serial 1 -o "$SOUNDS/$name.ogg" "$f"
  want=$(soxi -s "$f")
  got=$(($(oggdec -Q -R -o - "$SOUNDS/$name.ogg" | wc -c) / 2))
  if [[ $(soxi -r "$f") != "$RATE" || $(soxi -c "$f") != 1 || $got != "$want" ]]; then
    echo "bad sound: $name ($got samples decoded, $want made)" >&2; status=1
  fi
done
((status == 0)) && echo "done: $(ls "$SOUNDS"/*.ogg | wc -l) files in $SOUNDS"
exit "$status"
