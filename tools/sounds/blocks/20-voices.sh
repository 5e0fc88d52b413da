# ------------------------------------------------------------ voices ---
# Spoken lines in a warm, natural voice: festival with the HTS voice
# cmu_us_slt_arctic_hts (a statistical voice built from a real speaker's
# recordings, so it has human breath and melody where a formant synthesizer
# buzzes). sox lifts it a little for a bright, smiling tone, quickens it a
# touch, rounds off the hiss, adds warmth and a small room.
echo "voices:"
HTS_VOICE="(voice_cmu_us_slt_arctic_hts)"
if ! command -v text2wave >/dev/null || ! echo "hi" | text2wave -eval "$HTS_VOICE" -o /dev/null 2>/dev/null; then
  echo "missing festival or its HTS voice (apt-get install -y festival festvox-us-slt-hts)" >&2
  exit 1
fi

# say NAME PITCH SPEED TEXT : one spoken line. PITCH runs 0-99 with 45 the
# voice's own, each step 10 cents (70 is 2.5 semitones up); SPEED is in
# words a minute, 145 its own pace. (Other blocks call it the same way.)
say() {
  local n=$1 pitch=$2 speed=$3 text=$4
  printf '%s\n' "$text" | text2wave -eval "$HTS_VOICE" -o "$WORK/${n}_raw.wav"
  "${SX[@]}" "$WORK/${n}_raw.wav" "${F32[@]}" "$(w "${n}_v")" \
    silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
    pitch "$(calc "($pitch - 45) * 10")" tempo -s "$(calc "$speed / 145")" \
    highpass 110 lowpass 7000 bass +3 200 equalizer 2600 1.4q +1.5 equalizer 5200 1q -2 \
    pad 0.01 0.25 reverb 18 50 35 0 8
}

# The task cheers: short, bright and pleased, each its own melody.
say cheer1 75 154 "Great job!"
say cheer2 77 151 "Well done!"
say cheer3 73 148 "Awesome!"
say cheer4 78 157 "You did it!"
for k in 1 2 3 4; do
  finish "cheer${k}_v" "cheer_$k.wav" -3 0.004 0.08
done

say yay_long 81 145 "Yay!"
fit yay_long_v yay_t 0.6
finish yay_t yay.wav -3 0.004 0.1

# Captions that are spoken as they show.
say pods 69 140 "Tap the cocoa pods!"
finish pods_v tap_the_pods.wav -3 0.004 0.08
