# Short effects of the field levels and the shared celebration.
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

# wiggle: the answer of something that does nothing yet when it is touched,
# a small springy "boing" that wobbles up and settles, softer than a tap
gen wig_a synth 0.3 sine 420/620 tremolo 16 55 fade q 0.004 0.3 0.22
gen wig_b synth 0.3 sine 840/1240 tremolo 16 55 fade q 0.004 0.3 0.2
mix wig_m wig_a wig_b:0.12
fit wig_m wiggle 0.3
finish wiggle wiggle.wav -9 0.004 0.08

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
RATTLE=()
for k in $(seq 0 15); do
  rnd 12; t=$(calc "0.5 * ($k / 16.0) ^ 1.5 + $R / 1000.0")
  rnd 1600; f=$((1700 + R))
  rnd 40; v=$(calc "(1.0 - $k / 22.0) * (0.6 + $R / 100.0)")
  rattle_tick "seed_$k" "$t" "$v" 0.03 "$f" 0.012 0.35 pinknoise highpass 1500 lowpass 5000
done
mix seeds_take "${RATTLE[@]}"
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
