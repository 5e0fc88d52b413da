# Shared sox building blocks, sourced by make_sounds.sh (which sets RATE, SX,
# F32, WORK and OUT before it sources this).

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

# rattle_tick NAME TIME VOLUME LENGTH TONE NOISE_LENGTH NOISE_VOLUME NOISE... :
# one tick of a rattle (seeds landing, beans tumbling, ice forming): a sine of
# LENGTH seconds at TONE Hz (FROM/TO glides) over a breath of NOISE (a sox
# noise and its filters) NOISE_LENGTH long, placed at TIME seconds; its part
# is added at VOLUME to the array RATTLE, ready to mix
rattle_tick() {
  local n=$1 t=$2 v=$3 len=$4 tone=$5 nlen=$6 nvol=$7
  shift 7
  gen "${n}_s" synth "$len" sine "$tone" fade h 0.001 "$len" "$(calc "$len - 0.002")"
  gen "${n}_n" synth "$nlen" "$@" fade h 0.001 "$nlen" "$(calc "$nlen - 0.001")"
  mix "$n" "${n}_s" "${n}_n:$nvol"
  place "$n" "${n}_p" "$t"
  RATTLE+=("${n}_p:$v")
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
