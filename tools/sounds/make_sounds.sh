#!/usr/bin/env bash
# Cocoa Road: builds every sound effect, spoken cheer and the music loop
# from scratch with sox and espeak-ng. Nothing is downloaded or sampled.
#
#   tools/sounds/make_sounds.sh        (from anywhere; writes assets/sounds/)
#
# Output: WAV, 22050 Hz, mono, 16-bit signed PCM, plain 44-byte header.
# Effects peak at about -3 dBFS, the truck engine at -8 dBFS, music at -10 dBFS.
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

# ---------------------------------------------------------------- helpers ---
w() { echo "$WORK/$1.wav"; }
calc() { awk "BEGIN{printf \"%.6f\", $*}"; }
# gen NAME effects...      : synthesise from nothing
# (rate given on the -n input too, so synthesis runs at 22050 Hz directly)
gen() { local n=$1; shift; "${SX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$(w "$n")" "$@"; }
# gen44 NAME effects...    : the same at 44100 Hz, resampled on output (sox's
#                            pluck only runs at 44.1-48 kHz)
gen44() { local n=$1; shift; "${SX[@]}" -r 44100 -c 1 -n "${F32[@]}" "$(w "$n")" "$@"; }
# fx IN OUT effects...     : process one working file into another
fx() { local i=$1 o=$2; shift 2; "${SX[@]}" "$(w "$i")" "${F32[@]}" "$(w "$o")" "$@"; }
# mix OUT a[:vol] b[:vol]... : sum working files (shorter ones padded with
# silence). The sum is scaled by 1/count so it never clips (MIXDIV=k scales
# by 1/k instead, for long note tracks where only a few notes overlap);
# finish() sets the final level anyway.
mix() {
  local o=$1; shift
  local args=() item name vol
  for item in "$@"; do
    name=${item%%:*}; vol=1
    [[ $item == *:* ]] && vol=${item#*:}
    args+=(-v "$(calc "$vol / ${MIXDIV:-$#}")" "$(w "$name")")
  done
  if (($# == 1)); then
    "${SX[@]}" "${args[@]}" "${F32[@]}" "$(w "$o")"
  else
    "${SX[@]}" -m "${args[@]}" "${F32[@]}" "$(w "$o")"
  fi
}
# add OUT a b : plain sum of two working files, no scaling (for joining
# parts of one take, where levels must stay as they are)
add() { "${SX[@]}" -m -v 1 "$(w "$2")" -v 1 "$(w "$3")" "${F32[@]}" "$(w "$1")"; }
# place IN OUT SECONDS     : delay a working file by SECONDS
place() { fx "$1" "$2" pad "$3"; }
# fit IN OUT SECONDS      : pad with silence or cut, to exactly SECONDS
fit() {
  local n; n=$(samples "$3")
  fx "$1" "${2}_fitpad" pad 0 "$3"
  fx "${2}_fitpad" "$2" trim 0s "${n}s"
}
samples() { awk "BEGIN{printf \"%d\", $1 * $RATE + 0.5}"; }

# finish IN FILE PEAK_DB FADE_IN FADE_OUT : write the final 16-bit asset
finish() {
  local i; i=$(w "$1")
  local o="$OUT/$2" peak=$3 fin=$4 fout=$5 len
  len=$(soxi -D "$i")
  local fade=()
  if [[ $fin != 0 || $fout != 0 ]]; then fade=(fade q "$fin" "$len" "$fout"); fi
  # (no -G here: norm sets the level itself)
  sox -R -V2 "$i" -r "$RATE" -c 1 -e signed-integer -b 16 "$o" "${fade[@]}" norm "$peak"
  echo "  $2"
}

# loopify IN OUT LEN XFADE SHAPE : make a seamless loop LEN seconds long from a
# take at least LEN+XFADE long. The take's last XFADE seconds are crossfaded
# into its first XFADE seconds, so the loop's end runs straight into its start.
# SHAPE: t (linear) for steady tones, q (equal power) for noisy textures.
loopify() {
  local i=$1 o=$2 len xf shape=$5
  len=$(samples "$3"); xf=$(samples "$4")
  fx "$i" "${o}_head" trim 0s "${xf}s" fade "$shape" "${xf}s"
  fx "$i" "${o}_body" trim "${xf}s" "$((len - xf))s"
  fx "$i" "${o}_tail" trim "${len}s" "${xf}s" fade "$shape" 0 "${xf}s" "${xf}s"
  add "${o}_join" "${o}_head" "${o}_tail"
  "${SX[@]}" "$(w "${o}_body")" "$(w "${o}_join")" "${F32[@]}" "$(w "$o")"
}

# wrap IN OUT LEN : fold everything after LEN seconds back onto the start
# (ringing notes and reverb at the end of a phrase sound over its beginning).
wrap() {
  local i=$1 o=$2 len
  len=$(samples "$3")
  fx "$i" "${o}_a" trim 0s "${len}s"
  fx "$i" "${o}_b" trim "${len}s"
  add "$o" "${o}_a" "${o}_b"
}

# seed N / rnd MOD : a small seeded random generator, so every rerun places
# bubbles, seeds and sparkles in the same spots (rnd sets R to 0..MOD-1)
seed() { SEED=$1; }
rnd() { SEED=$(((SEED * 1103515245 + 12345) % 2147483648)); R=$(((SEED / 65536) % $1)); }

# note frequency from a name such as C4, F#3, Bb5
freq() {
  awk -v n="$1" 'BEGIN{
    split("C C# D D# E F F# G G# A A# B", names, " ")
    for (k = 1; k <= 12; k++) semi[names[k]] = k - 1
    semi["Db"]=1; semi["Eb"]=3; semi["Gb"]=6; semi["Ab"]=8; semi["Bb"]=10
    l = (substr(n, 2, 1) == "#" || substr(n, 2, 1) == "b") ? 2 : 1
    midi = semi[substr(n, 1, l)] + 12 * (substr(n, l + 1) + 1)
    printf "%.4f", 440 * 2 ^ ((midi - 69) / 12)
  }'
}

# --------------------------------------------------------- short effects ---
echo "effects:"

# touch: a round "bloop", a quick rising sine with a soft octave on top
gen touch_f synth 0.15 sine 260/620 fade h 0.004 0.15 0.12
gen touch_o synth 0.15 sine 520/1240 fade h 0.004 0.15 0.10
mix touch_m touch_f touch_o:0.15
fit touch_m touch 0.15
finish touch touch.wav -3 0.004 0.03

# tap: a light pop, a short falling sine with a tiny tick on the front
gen tap_p synth 0.1 sine 1000/520 fade h 0.002 0.1 0.09
gen tap_t synth 0.012 sine 2200 fade q 0.001 0.012 0.01
mix tap tap_p tap_t:0.25
finish tap tap.wav -3 0.002 0.02

# shovel: a soft thud as the blade goes in, then a grainy scrape of soil
gen shv_thud synth 0.22 sine 140/48 fade h 0.003 0.22 0.2
gen shv_soil synth 0.48 brownnoise highpass 280 lowpass 2000 lowpass 2600 \
  tremolo 17 65 tremolo 29 45 fade q 0.04 0.48 0.3
gen shv_grit synth 0.4 pinknoise highpass 900 lowpass 3000 tremolo 23 80 fade h 0.05 0.4 0.3
place shv_soil shv_soil_d 0.03
place shv_grit shv_grit_d 0.06
mix shovel shv_thud shv_soil_d:6 shv_grit_d:2
fit shovel shovel_t 0.5
finish shovel_t shovel.wav -3 0.003 0.06

# pour: a trickle bed of soft filtered noise with little rising bubble blips,
# made as one 2.3 s take and folded into a seamless 2 s loop
seed 4242
gen pour_bed synth 2.3 pinknoise highpass 500 lowpass 2400 lowpass 2400 \
  tremolo 3.5 35 tremolo 6.1 25
bubbles=(pour_bed:9)
for k in $(seq 1 40); do
  rnd 50; t=$(calc "$k * 2.3 / 41 + ($R - 25) / 1000.0")
  t=$(calc "($t < 0) ? 0 : $t")
  rnd 800; f=$((500 + R))
  rnd 35; d=$(calc "0.035 + $R / 1000.0")
  rnd 35; v=$(calc "0.25 + $R / 100.0")
  gen "pour_b$k" synth "$d" sine "$f/$(calc "$f * 1.7")" fade q 0.003 "$d" "$(calc "$d * 0.8")"
  place "pour_b$k" "pour_bp$k" "$t"
  bubbles+=("pour_bp$k:$v")
done
mix pour_take "${bubbles[@]}"
fit pour_take pour_take2 2.3
loopify pour_take2 pour 2.0 0.3 q
finish pour pour.wav -3 0 0

# seeds: a little rattle of seeds landing, ticks that start busy and thin out
seed 777
ticks=()
for k in $(seq 0 15); do
  rnd 12; t=$(calc "0.5 * ($k / 16.0) ^ 1.5 + $R / 1000.0")
  rnd 1600; f=$((1700 + R))
  rnd 40; v=$(calc "(1.0 - $k / 22.0) * (0.6 + $R / 100.0)")
  gen "seed_s$k" synth 0.03 sine "$f" fade h 0.001 0.03 0.028
  gen "seed_n$k" synth 0.012 pinknoise highpass 1500 lowpass 5000 fade h 0.001 0.012 0.011
  mix "seed_$k" "seed_s$k" "seed_n$k:0.35"
  place "seed_$k" "seed_p$k" "$t"
  ticks+=("seed_p$k:$v")
done
mix seeds_take "${ticks[@]}"
fit seeds_take seeds_t 0.6
finish seeds_t seeds.wav -3 0.002 0.05

# pluck: a cheerful upward "pop" as the pod comes free, then a soft thump
gen plk_pop synth 0.08 sine 420/1050 fade q 0.002 0.08 0.06
gen plk_pop2 synth 0.08 sine 840/2100 fade q 0.002 0.08 0.05
gen plk_thump synth 0.16 sine 150/55 fade h 0.003 0.16 0.15
gen plk_dust synth 0.06 brownnoise lowpass 500 fade h 0.003 0.06 0.05
mix plk_drop plk_thump plk_dust:0.35
place plk_drop plk_drop_d 0.2
mix pluck plk_pop plk_pop2:0.2 plk_drop_d:0.9
fit pluck pluck_t 0.4
finish pluck_t pluck.wav -3 0.002 0.04

# cut: three soft chops of a knife on a wooden board
chop() { # chop NAME PITCH_FACTOR
  local n=$1 p=$2
  gen "${n}_wood" synth 0.08 sine "$(calc "330 * $p")/$(calc "190 * $p")" fade h 0.001 0.08 0.078
  gen "${n}_ring" synth 0.045 sine "$(calc "780 * $p")/$(calc "560 * $p")" fade h 0.001 0.045 0.044
  gen "${n}_edge" synth 0.02 pinknoise highpass 1200 lowpass 4500 fade h 0.001 0.02 0.019
  mix "$n" "${n}_wood" "${n}_ring:0.3" "${n}_edge:0.22"
}
chop chop1 1.0
chop chop2 0.94
chop chop3 1.05
place chop1 chop1_d 0.02
place chop2 chop2_d 0.29
place chop3 chop3_d 0.56
mix cut chop1_d chop2_d:0.9 chop3_d:0.95
fit cut cut_t 0.8
finish cut_t cut.wav -3 0.002 0.06

# truck_engine: a gentle low rumble. Every tone and wobble repeats a whole
# number of times in 2 s, so the 2 s loop lines up; the crossfade hides the
# little bit of rumble noise.
# The fundamental is below what small speakers play, so the soft harmonics
# at 110-330 Hz carry the sound.
gen eng_saw synth 3.0 sawtooth 55 gain -6 lowpass 650 lowpass 650
gen eng_hum synth 3.0 sine 110
gen eng_hum3 synth 3.0 sine 165
gen eng_rum synth 3.0 brownnoise lowpass 320 lowpass 320
mix eng_mix eng_saw:0.6 eng_hum:0.35 eng_hum3:0.15 eng_rum:0.4
fx eng_mix eng_take tremolo 11 55 tremolo 1.5 15 trim 0.5 2.3
loopify eng_take truck_engine 2.0 0.25 t
finish truck_engine truck_engine.wav -8 0 0

# celebration: a rising bell arpeggio into a ringing chord, with sparkles
bell() { # bell NAME NOTE SECONDS
  local n=$1 f; f=$(freq "$2")
  gen "${n}_1" synth "$3" sine "$f"
  gen "${n}_2" synth "$3" sine "$(calc "$f * 2")"
  gen "${n}_3" synth "$3" sine "$(calc "$f * 3")"
  mix "${n}_m" "${n}_1" "${n}_2:0.22" "${n}_3:0.07"
  fx "${n}_m" "$n" fade h 0.003 "$3" "$(calc "$3 - 0.003")"
}
bell cel_a1 C6 0.5
bell cel_a2 E6 0.5
bell cel_a3 G6 0.5
bell cel_a4 C7 0.6
bell cel_c1 C5 0.85
bell cel_c2 E6 0.85
bell cel_c3 G6 0.85
bell cel_c4 C6 0.85
parts=()
k=0
for n in cel_a1 cel_a2 cel_a3 cel_a4; do
  place "$n" "${n}_d" "$(calc "$k * 0.085")"
  parts+=("${n}_d:0.55"); k=$((k + 1))
done
for n in cel_c1 cel_c2 cel_c3 cel_c4; do
  place "$n" "${n}_d" 0.36
  parts+=("${n}_d:0.45")
done
seed 2024
sparkle_notes=(C7 D7 E7 G7 A7 C8)
for k in $(seq 1 9); do
  rnd ${#sparkle_notes[@]}; nn=${sparkle_notes[$R]}
  gen "cel_s$k" synth 0.14 sine "$(freq "$nn")" fade h 0.002 0.14 0.135
  rnd 20; place "cel_s$k" "cel_sp$k" "$(calc "0.38 + $k * 0.065 + $R / 1000.0")"
  rnd 12; parts+=("cel_sp$k:$(calc "0.12 + $R / 100.0")")
done
mix cel_mix "${parts[@]}"
fx cel_mix cel_rev pad 0 0.4 reverb 35 50 60
fit cel_rev celebration 1.2
finish celebration celebration.wav -3 0.002 0.15

# whoosh: soft filtered noise swelling in and out while its colour rises
# (made with 0.1 s of lead-in, as the bend needs a moment to settle)
gen whoosh_n synth 0.5 pinknoise highpass 250 lowpass 1800 lowpass 2400 \
  bend 0.12,700,0.2 0,-300,0.16 trim 0.1 0.4
fx whoosh_n whoosh fade h 0.17 0.4 0.22
finish whoosh whoosh.wav -3 0.005 0.03

# ------------------------------------------------------------ voices ---
echo "voices:"
# say NAME PITCH SPEED TEXT : a warm spoken line, trimmed, lifted a touch,
# softened on top and given a small room
say() {
  local n=$1 p=$2 s=$3 text=$4
  espeak-ng -v "$VOICE" -p "$p" -s "$s" -a 140 -w "$WORK/${n}_raw.wav" "$text"
  "${SX[@]}" "$WORK/${n}_raw.wav" "${F32[@]}" "$(w "${n}_v")" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
    pitch 180 highpass 140 lowpass 6000 equalizer 3200 1.2q -4 bass +2 220 \
    pad 0.01 0.25 reverb 22 60 40 0 10
}
say cheer1 72 150 "Great job!"
say cheer2 76 150 "Well done!"
say cheer3 70 145 "Awesome!"
say cheer4 74 155 "You did it!"
for k in 1 2 3 4; do
  finish "cheer${k}_v" "cheer_$k.wav" -3 0.004 0.08
done

say yay_long 80 150 "Yay!"
fit yay_long_v yay_t 0.6
finish yay_t yay.wav -3 0.004 0.1

# ------------------------------------------------------------- music ---
echo "music:"
# 8 bars of 4/4 at 96 beats a minute: 20 s. Key of C major.
BEAT=0.625
BARS=8
CHORDS=(C F C G Am F C G)
declare -A CHORD_NOTES=([C]="C4 E4 G4" [F]="A3 C4 F4" [G]="B3 D4 G4" [Am]="A3 C4 E4")
declare -A BASS_NOTES=([C]="C3 G2" [F]="F2 C3" [G]="G2 D3" [Am]="A2 E3")
# melody as NOTE:BEATS, R for a rest; each bar adds up to 4 beats
MELODY="E5:1 G5:1 A5:.5 G5:.5 E5:1
F5:1 A5:1 C6:1 A5:1
G5:1.5 E5:.5 C5:1 E5:1
D5:2 B4:1 D5:1
C5:1 E5:1 A5:1 G5:.5 E5:.5
F5:1 A5:.5 G5:.5 F5:1 C5:1
E5:1 G5:.5 E5:.5 C5:1 E5:1
D5:1 G5:1 F5:.5 E5:.5 D5:1"

# soft mallet: sine with a little second and third harmonic, decaying
mallet() { # mallet NAME NOTE SECONDS
  local n=$1 f len=$3; f=$(freq "$2")
  gen "${n}_1" synth "$len" sine "$f"
  gen "${n}_2" synth "$len" sine "$(calc "$f * 2")"
  gen "${n}_3" synth "$len" sine "$(calc "$f * 3")"
  mix "${n}_m" "${n}_1" "${n}_2:0.18" "${n}_3:0.05"
  fx "${n}_m" "$n" fade q 0.012 "$len" "$(calc "$len * 0.8")"
}

mel=()
t=0; k=0
for item in $MELODY; do
  nn=${item%%:*}; b=${item#*:}
  if [[ $nn != R ]]; then
    mallet "mel$k" "$nn" "$(calc "$b * $BEAT + 0.3")"
    place "mel$k" "mel_p$k" "$(calc "$t * $BEAT")"
    mel+=("mel_p$k")
  fi
  t=$(calc "$t + $b"); k=$((k + 1))
done
[[ $(calc "$t == $BARS * 4") == "1.000000" ]] || { echo "melody is $t beats, expected $((BARS * 4))" >&2; exit 1; }
MIXDIV=4 mix mus_mel "${mel[@]}"

bass=(); chords=()
for bar in $(seq 0 $((BARS - 1))); do
  c=${CHORDS[$bar]}
  read -r b1 b2 <<<"${BASS_NOTES[$c]}"
  i=0
  for nn in "$b1" "$b2"; do
    f=$(freq "$nn"); n=$(samples "2 * $BEAT"); len=${n}s
    gen "bs${bar}_${i}_1" synth "$len" sine "$f"
    gen "bs${bar}_${i}_2" synth "$len" sine "$(calc "$f * 2")"
    mix "bs${bar}_${i}_m" "bs${bar}_${i}_1" "bs${bar}_${i}_2:0.5"
    fx "bs${bar}_${i}_m" "bs${bar}_${i}" fade q 0.02 "$((n - 1))s" "$(calc "$BEAT * 1.2")" \
      pad "$(calc "($bar * 4 + $i * 2) * $BEAT")"
    bass+=("bs${bar}_${i}")
    i=$((i + 1))
  done
  for beat in 1 3; do
    j=0
    for nn in ${CHORD_NOTES[$c]}; do
      id="ch${bar}_${beat}_$j"
      gen44 "$id" synth 0.6 pluck "$(freq "$nn")" lowpass 2800 fade q 0.003 0.6 0.3 \
        pad "$(calc "($bar * 4 + $beat) * $BEAT + $j * 0.014")"
      chords+=("$id")
      j=$((j + 1))
    done
  done
done
MIXDIV=4 mix mus_bass "${bass[@]}"
MIXDIV=4 mix mus_chords "${chords[@]}"

LOOP=$(calc "$BARS * 4 * $BEAT")
mix mus_all mus_mel:1.0 mus_bass:0.5 mus_chords:0.75
fx mus_all mus_rev pad 0 1.5 reverb 30 50 60
wrap mus_rev music "$LOOP"
finish music music_loop.wav -10 0 0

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
