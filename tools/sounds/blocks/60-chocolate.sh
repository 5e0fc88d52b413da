# The chocolate factory: freezer, blowers and sweets, packing, the van.
echo "chocolate factory:"

# freezer_crackle: ice forming on glass, tiny bright ticks and creaks over a
# cold hiss, as a 2 s loop (made 2.3 s long, the end folded into the start)
seed 6161
gen frz_hiss synth 2.3 pinknoise gain -6 highpass 2500 lowpass 7000 tremolo 0.7 40
RATTLE=(frz_hiss:1.2)
for k in $(seq 1 34); do
  rnd 60; t=$(calc "$k * 2.3 / 35 + ($R - 30) / 1000.0")
  t=$(calc "($t < 0) ? 0 : $t")
  rnd 2500; f=$((2600 + R))
  rnd 50; v=$(calc "0.3 + $R / 100.0")
  rattle_tick "frz_c$k" "$t" "$v" 0.018 "$f" 0.01 0.6 whitenoise gain -6 highpass 3000
done
mix frz_take "${RATTLE[@]}"
fit frz_take frz_take2 2.3
loopify frz_take2 freezer_crackle 2.0 0.3 q
finish freezer_crackle freezer_crackle.wav -6 0 0

# rub: a cloth squeaking on cold glass, a soft wobbling whistle over a
# swish, as a 1 s loop (two strokes)
gen rub_squeak synth 1.2 sine 900 gain -6 tremolo 6 70 bend 0,300,0.25 0,-300,0.25 0,300,0.25 0,-300,0.25
gen rub_swish synth 1.2 pinknoise highpass 900 lowpass 4000 tremolo 2 80
mix rub_take rub_squeak:0.35 rub_swish:1.0
loopify rub_take rub 1.0 0.2 q
finish rub rub.wav -8 0 0

# blower_hum: a friendly fan, a steady hum with a soft airy whoosh; every
# tone repeats a whole number of times in 2 s
gen blw_hum synth 3.0 sine 120
gen blw_hum2 synth 3.0 sine 240
gen blw_air synth 3.0 pinknoise highpass 300 lowpass 1600 lowpass 1600
mix blw_mix blw_hum:0.5 blw_hum2:0.2 blw_air:1.0
fx blw_mix blw_take tremolo 8 25 trim 0.5 2.3
loopify blw_take blower_hum 2.0 0.25 q
finish blower_hum blower_hum.wav -9 0 0

# sweet_click: a small bright "tock" of a sweet dropping into the machine
gen swc_tone synth 0.06 sine 1500/1100 fade h 0.001 0.06 0.055
gen swc_knock synth 0.03 sine 620/380 fade h 0.001 0.03 0.028
mix sweet_click swc_tone swc_knock:0.6
finish sweet_click sweet_click.wav -6 0.001 0.02

# colour_full: the colour machine is full, a quick happy rising run of
# marimba-like notes
parts=()
k=0
for note in C5 E5 G5 C6 E6; do
  f=$(freq "$note")
  gen "cfl_$k" synth 0.3 sine "$f" fade h 0.002 0.3 0.28
  gen "cfl_h$k" synth 0.3 sine "$(calc "$f * 4")" fade h 0.002 0.12 0.1
  mix "cfl_m$k" "cfl_$k" "cfl_h$k:0.15"
  place "cfl_m$k" "cfl_d$k" "$(calc "$k * 0.08")"
  parts+=("cfl_d$k"); k=$((k + 1))
done
mix cfl_mix "${parts[@]}"
fx cfl_mix cfl_rev pad 0 0.3 reverb 30 50 50
fit cfl_rev colour_full 0.9
finish colour_full colour_full.wav -3 0.002 0.15

# slide: a wrapper sliding up into the packing machine, a soft rising swish
# with a click when it is in
gen sld_n synth 0.9 pinknoise highpass 400 lowpass 2500 bend 0.1,500,0.6 fade h 0.15 0.9 0.3
gen sld_click synth 0.05 sine 900/500 fade h 0.001 0.05 0.045
place sld_click sld_click_d 0.78
mix slide sld_n:1.0 sld_click_d:0.6
fit slide slide_t 0.9
finish slide_t slide.wav -5 0.005 0.05

# throw: the gate lets go, a springy "boing" and a whoosh as the packed
# chocolate flies out
gen thr_boing synth 0.35 sine 260/520 tremolo 18 40 fade h 0.002 0.35 0.3
gen thr_air synth 0.35 pinknoise highpass 500 lowpass 3000 bend 0,600,0.3 fade h 0.05 0.35 0.25
mix throw thr_boing:0.8 thr_air:1.0
finish throw throw.wav -3 0.002 0.05

# van_departs: the van starts, toots twice and drives away, fading with distance
gen van_saw synth 4.5 sawtooth 60 gain -6 lowpass 700
gen van_hum synth 4.5 sine 120
gen van_rum synth 4.5 brownnoise lowpass 350
mix van_mix van_saw:0.6 van_hum:0.3 van_rum:0.4
fx van_mix van_run tremolo 12 50 bend 0.3,400,1.2 fade h 0.3 4.5 2.8
gen van_toot synth 0.18 sine 660 fade h 0.01 0.18 0.05
gen van_toot2 synth 0.28 sine 660 fade h 0.01 0.28 0.1
place van_toot2 van_toot2_d 0.25
mix van_horn van_toot van_toot2_d
place van_horn van_horn_d 0.35
mix van_departs van_run:1.0 van_horn_d:0.5
fit van_departs van_departs_t 4.5
finish van_departs_t van_departs.wav -6 0.01 0.3

# zap: a little electric zap over the packing machine
gen spk_n synth 0.5 whitenoise gain -6 highpass 1500 tremolo 35 90 fade h 0.002 0.5 0.4
gen spk_t synth 0.5 square 90 gain -6 lowpass 1200 tremolo 35 90 fade h 0.002 0.5 0.4
mix zap spk_n:1.0 spk_t:0.3
finish zap zap.wav -8 0.002 0.08
