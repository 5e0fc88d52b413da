# The selection level's pick and the crushing factory's machine.
# ------------------------------------------------- selection and crushing ---
echo "selection and crushing:"

# yaho: a cheerful "woo-hoo!" on a slide whistle, two glides up, then a
# sparkle of bells
whistle() { # whistle NAME SECONDS FROM TO
  local n=$1
  gen "${n}_s" synth "$2" sine "$3/$4"
  gen "${n}_t" synth "$2" triangle "$(calc "$3 * 2")/$(calc "$4 * 2")"
  mix "${n}_m" "${n}_s" "${n}_t:0.12"
  fx "${n}_m" "$n" tremolo 13 25 fade h 0.02 "$2" 0.06
}
whistle yh_a 0.17 440 740
whistle yh_b 0.36 520 1180
place yh_b yh_b_d 0.2
yh_parts=(yh_a:0.8 yh_b_d:1)
k=0
for nn in C6 E6 G6 C7; do
  f=$(freq "$nn")
  gen "yh_bell$k" synth 0.45 sine "$f" fade h 0.003 0.45 0.44
  gen "yh_bell${k}o" synth 0.45 sine "$(calc "$f * 2")" fade h 0.003 0.45 0.44
  mix "yh_bm$k" "yh_bell$k" "yh_bell${k}o:0.2"
  place "yh_bm$k" "yh_bp$k" "$(calc "0.5 + $k * 0.07")"
  yh_parts+=("yh_bp$k:0.45")
  k=$((k + 1))
done
mix yh_mix "${yh_parts[@]}"
fx yh_mix yh_rev pad 0 0.3 reverb 25 50 50
fit yh_rev yaho_t 1.2
finish yaho_t yaho.wav -3 0.004 0.2

# machine_hum: the machine running, a soft hum with a gentle chug four times
# a second. Every tone and the chug repeat a whole number of times in 2 s.
gen hum_1 synth 2.6 sine 110
gen hum_2 synth 2.6 sine 220
gen hum_3 synth 2.6 sine 330
gen hum_saw synth 2.6 sawtooth 55 gain -6 lowpass 500 lowpass 500
gen hum_air synth 2.6 brownnoise lowpass 400 lowpass 400
mix hum_mix hum_1:0.5 hum_2:0.35 hum_3:0.15 hum_saw:0.35 hum_air:0.3
fx hum_mix hum_take tremolo 4 38 trim 0.2 2.3
loopify hum_take machine_hum 2.0 0.25 t
finish machine_hum machine_hum.wav -10 0 0

# power_on: the machine wakes, a rising whirr and a bright "ding"
gen pw_whirr synth 0.7 sawtooth 70/380 gain -6 lowpass 900 lowpass 1400 tremolo 18 30 fade h 0.05 0.7 0.12
gen pw_sine synth 0.7 sine 140/760 fade h 0.05 0.7 0.12
f=$(freq G6)
gen pw_d1 synth 0.5 sine "$f" fade h 0.002 0.5 0.49
gen pw_d2 synth 0.5 sine "$(calc "$f * 2.4")" fade h 0.002 0.5 0.49
mix pw_ding pw_d1 pw_d2:0.15
place pw_ding pw_ding_d 0.55
mix power_on_m pw_whirr:0.7 pw_sine:0.5 pw_ding_d:0.9
fit power_on_m power_on_t 1.05
finish power_on_t power_on.wav -3 0.01 0.15

# oil_glug: three round glugs as oil runs from the can's spout
glug() { # glug NAME PITCH_FACTOR
  local n=$1 p=$2
  gen "${n}_low" synth 0.13 sine "$(calc "190 * $p")/$(calc "95 * $p")" fade h 0.004 0.13 0.1
  gen "${n}_pop" synth 0.07 sine "$(calc "280 * $p")/$(calc "520 * $p")" fade q 0.003 0.07 0.05
  gen "${n}_wet" synth 0.1 brownnoise lowpass 700 fade h 0.003 0.1 0.09
  place "${n}_pop" "${n}_pop_d" 0.1
  mix "$n" "${n}_low" "${n}_pop_d:0.7" "${n}_wet:0.25"
}
glug gl_1 1.0
glug gl_2 0.92
glug gl_3 1.08
place gl_1 gl_1d 0.03
place gl_2 gl_2d 0.42
place gl_3 gl_3d 0.8
mix glug_m gl_1d gl_2d:0.9 gl_3d:0.85
fit glug_m glug_t 1.3
finish glug_t oil_glug.wav -3 0.003 0.1

# clunk: the crusher dropping into place, a thud and a short metal ring
gen ck_thud synth 0.18 sine 130/55 fade h 0.002 0.18 0.16
gen ck_r1 synth 0.45 sine 620 fade h 0.002 0.45 0.44
gen ck_r2 synth 0.35 sine 1130 fade h 0.002 0.35 0.34
gen ck_r3 synth 0.25 sine 1710 fade h 0.002 0.25 0.24
gen ck_click synth 0.02 pinknoise highpass 1500 lowpass 5000 fade h 0.001 0.02 0.019
mix clunk_m ck_thud:1 ck_r1:0.25 ck_r2:0.15 ck_r3:0.1 ck_click:0.3
fit clunk_m clunk_t 0.5
finish clunk_t clunk.wav -3 0.002 0.08

# spark: a soft electric crackle with a little zap; kept quieter than the
# rest so it is fun, not startling
seed 99
sp_parts=()
for k in $(seq 1 14); do
  rnd 480; t=$(calc "$R / 1000.0")
  rnd 14; dd=$(calc "0.008 + $R / 1000.0")
  rnd 50; v=$(calc "0.4 + $R / 100.0")
  gen "sp_c$k" synth "$dd" pinknoise highpass 1800 lowpass 6000 fade h 0.001 "$dd" "$(calc "$dd * 0.8")"
  place "sp_c$k" "sp_cp$k" "$t"
  sp_parts+=("sp_cp$k:$v")
done
gen sp_zap synth 0.14 sine 1700/500 fade h 0.002 0.14 0.12
gen sp_buzz synth 0.5 sawtooth 120 gain -6 lowpass 1500 tremolo 30 60 fade h 0.01 0.5 0.3
sp_parts+=(sp_zap:1.5 sp_buzz:0.5)
mix spark_m "${sp_parts[@]}"
fit spark_m spark_t 0.6
finish spark_t spark.wav -7 0.002 0.08

# beans_pour: cocoa beans tumbling into the metal hopper, a rattle that
# swells and thins out, with a hollow ring under it
seed 31
RATTLE=()
for k in $(seq 0 33); do
  rnd 30; t=$(calc "1.25 * ($k / 34.0) + $R / 1000.0")
  rnd 700; f=$((800 + R))
  rnd 40; v=$(calc "(0.5 + 0.5 * sin(3.14159 * $k / 34.0)) * (0.5 + $R / 100.0)")
  rattle_tick "bp_$k" "$t" "$v" 0.035 "$f/$(calc "$f * 0.8")" 0.015 0.4 pinknoise highpass 900 lowpass 4000
done
gen bp_ring synth 1.3 sine 410 tremolo 9 40 fade h 0.2 1.3 0.6
RATTLE+=(bp_ring:0.25)
MIXDIV=8 mix beans_m "${RATTLE[@]}"
fit beans_m beans_t 1.4
finish beans_t beans_pour.wav -3 0.003 0.1

# crunch: the crusher munching the beans, crunch after crunch over a busy
# grinding whirr, for about three seconds
seed 57
cr_parts=()
for k in $(seq 0 10); do
  t=$(calc "0.05 + $k * 0.27")
  rnd 30; p=$(calc "0.85 + $R / 100.0")
  gen "cr_g$k" synth 0.13 brownnoise highpass 250 lowpass "$(calc "2600 * $p")" tremolo 41 70 fade h 0.004 0.13 0.1
  gen "cr_t$k" synth 0.1 sine "$(calc "110 * $p")/50" fade h 0.002 0.1 0.09
  gen "cr_k$k" synth 0.02 pinknoise highpass 2000 lowpass 6000 fade h 0.001 0.02 0.018
  mix "cr_$k" "cr_g$k:1.3" "cr_t$k:0.7" "cr_k$k:0.35"
  place "cr_$k" "cr_p$k" "$t"
  cr_parts+=("cr_p$k:1")
done
gen cr_whirr synth 3.2 sawtooth 72 gain -6 lowpass 450 lowpass 600 tremolo 11 35 fade h 0.15 3.2 0.5
cr_parts+=(cr_whirr:1.2)
MIXDIV=4 mix crunch_m "${cr_parts[@]}"
fit crunch_m crunch_t 3.2
finish crunch_t crunch.wav -3 0.01 0.3
