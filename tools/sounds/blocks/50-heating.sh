# Sounds of the heating-seeds level: the fire and the pot bubbling on it, the
# wheel's ratchet, pouring milk and chocolate, the mixer's whirr, rubbing the
# splash away and the filler.
echo "heating:"

# heating_fire: a soft gas flame, a low breathy roar with small crackles,
# made as one 2.3 s take and folded into a seamless 2 s loop
seed 5150
gen fire_bed synth 2.3 brownnoise lowpass 700 lowpass 900 highpass 60 tremolo 2.3 25 tremolo 5.1 15
gen fire_hiss synth 2.3 pinknoise highpass 1800 lowpass 4200 tremolo 7.3 40
crackles=(fire_bed:6 fire_hiss:0.5)
for k in $(seq 1 18); do
  rnd 2200; t=$(calc "$R / 1000.0")
  rnd 900; f=$((1200 + R))
  rnd 40; v=$(calc "0.2 + $R / 100.0")
  gen "fire_c$k" synth 0.018 pinknoise highpass "$f" lowpass 6000 fade h 0.001 0.018 0.016
  place "fire_c$k" "fire_cp$k" "$t"
  crackles+=("fire_cp$k:$v")
done
mix fire_take "${crackles[@]}"
fit fire_take fire_take2 2.3
loopify fire_take2 heating_fire 2.0 0.3 q
finish heating_fire heating_fire.wav -6 0 0

# blips NAME COUNT FREQ SPREAD LENGTH RISE: COUNT rising sine blips spread
# evenly over a 2.3 s take with a little seeded jitter, each FREQ..FREQ+SPREAD
# Hz rising by RISE times over LENGTH..LENGTH+0.04 s; their parts are left
# in the array BLIPS, ready to mix
blips() {
  local n=$1 count=$2 f0=$3 fr=$4 len=$5 rise=$6 k t f d v
  BLIPS=()
  for k in $(seq 1 "$count"); do
    rnd 60; t=$(calc "$k * 2.3 / ($count + 1) + ($R - 30) / 1000.0")
    t=$(calc "($t < 0) ? 0 : $t")
    rnd "$fr"; f=$((f0 + R))
    rnd 40; d=$(calc "$len + $R / 1000.0")
    rnd 40; v=$(calc "0.3 + $R / 100.0")
    gen "${n}_$k" synth "$d" sine "$f/$(calc "$f * $rise")" fade q 0.004 "$d" "$(calc "$d * 0.7")"
    place "${n}_$k" "${n}_p$k" "$t"
    BLIPS+=("${n}_p$k:$v")
  done
}

# heating_bubbling: round bubbles popping in a warm pot, low and unhurried
seed 3131
blips bub 22 180 220 0.05 2.1
gen bub_bed synth 2.3 brownnoise lowpass 300 tremolo 1.7 40
mix bub_take "${BLIPS[@]}" bub_bed:1.5
fit bub_take bub_take2 2.3
loopify bub_take2 heating_bubbling 2.0 0.3 q
finish heating_bubbling heating_bubbling.wav -6 0 0

# heating_ratchet: the big wheel's click-click while it turns: six bright
# wooden ticks a loop, each with a little metal ring
tick() { # tick NAME PITCH
  gen "${1}_w" synth 0.03 sine "$(calc "1500 * $2")/$(calc "700 * $2")" fade h 0.001 0.03 0.028
  gen "${1}_n" synth 0.012 pinknoise highpass 2000 lowpass 7000 fade h 0.001 0.012 0.011
  gen "${1}_r" synth 0.06 sine "$(calc "3100 * $2")" fade h 0.001 0.06 0.058
  mix "$1" "${1}_w" "${1}_n:0.5" "${1}_r:0.12"
}
parts=()
for k in 0 1 2 3 4 5; do
  tick "rat_t$k" "$(calc "1 + ($k % 2) * 0.06")"
  place "rat_t$k" "rat_tp$k" "$(calc "$k * 0.1")"
  parts+=("rat_tp$k")
done
mix rat_take "${parts[@]}"
fit rat_take heating_ratchet 0.6
finish heating_ratchet heating_ratchet.wav -3 0 0

# heating_pour: a thick, glugging pour of milk or chocolate: a soft low
# stream with deep bubbles, folded into a seamless 2 s loop
seed 6262
gen pour2_bed synth 2.3 pinknoise highpass 200 lowpass 1400 lowpass 1400 tremolo 4.2 30 tremolo 9.5 20
blips pour2 16 140 160 0.08 1.6
mix pour2_take pour2_bed:8 "${BLIPS[@]}"
fit pour2_take pour2_take2 2.3
loopify pour2_take2 heating_pour 2.0 0.3 q
finish heating_pour heating_pour.wav -4 0 0

# heating_mixer: a friendly kitchen mixer, a buzzing motor hum with a soft
# whirr and a slow wobble; every tone and wobble repeats a whole number of
# times in 2 s, so the loop lines up
gen mix_saw synth 2.3 sawtooth 110 gain -6 lowpass 900 lowpass 900
gen mix_hum synth 2.3 sine 220
gen mix_air synth 2.3 pinknoise highpass 600 lowpass 2400
mix mix_m mix_saw:0.5 mix_hum:0.25 mix_air:0.35
fx mix_m mix_take tremolo 30 40 tremolo 2 20
loopify mix_take heating_mixer 2.0 0.3 t
finish heating_mixer heating_mixer.wav -8 0 0

# heating_rub: a cloth rubbing quickly over glass: soft scrubbing noise in
# strokes, with a faint squeak at each turn of the hand
gen rub_noise synth 1.0 pinknoise highpass 900 lowpass 3800 tremolo 5 85
gen rub_sq synth 1.0 sine 1500/1900 tremolo 5 100 gain -24
mix rub_take rub_noise:3 rub_sq:0.3
fit rub_take heating_rub 1.0
finish heating_rub heating_rub.wav -5 0 0

# heating_filler: the filler whirs down, squirts three portions of chocolate
# into the tray, and sighs as it is done
gen fil_motor synth 0.55 sawtooth 90/150 gain -6 lowpass 800 lowpass 800 fade q 0.05 0.55 0.1
splat() { # splat NAME PITCH
  gen "${1}_s" synth 0.16 sine "$(calc "320 * $2")/$(calc "120 * $2")" fade q 0.004 0.16 0.12
  gen "${1}_n" synth 0.1 brownnoise lowpass 900 fade q 0.004 0.1 0.08
  mix "$1" "${1}_s" "${1}_n:0.6"
}
splat fil_s1 1.0
splat fil_s2 1.08
splat fil_s3 0.95
place fil_s1 fil_s1d 0.6
place fil_s2 fil_s2d 0.85
place fil_s3 fil_s3d 1.1
gen fil_sigh synth 0.5 pinknoise highpass 400 lowpass 1600 lowpass 1600 bend 0,-400,0.45 fade h 0.1 0.5 0.35
place fil_sigh fil_sighd 1.55
mix fil_take fil_motor:0.7 fil_s1d fil_s2d fil_s3d fil_sighd:0.4
fit fil_take heating_filler 2.2
finish heating_filler heating_filler.wav -3 0.005 0.1
