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

