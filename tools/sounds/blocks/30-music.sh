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
finish music music_loop.wav -8 0 0

