# The title scene (the maker's logo jingle, the menu's whoosh) and the final
# scene (the van's engine and horn, the end fanfare).
# ------------------------------------------------------------ title, final ---
echo "title and final:"

# tink NAME NOTE SECONDS : a small glassy bell (sine with a quiet octave)
tink() {
  local f; f=$(freq "$2")
  gen "${1}_1" synth "$3" sine "$f"
  gen "${1}_2" synth "$3" sine "$(calc "$f * 2.01")"
  mix "${1}_m" "${1}_1" "${1}_2:0.25"
  fx "${1}_m" "$1" fade h 0.002 "$3" "$(calc "$3 - 0.002")"
}

# logo_jingle: in step with the logo on screen. The cue starts the words 0.4 s
# in; each word pops up 0.5 s after the one before (a rising "bloop" a word);
# the hat lands at 2.1 s with a soft boing and twinkles from 2.5 s; the menu
# slides down from 2.9 s to 3.9 s with a gentle swish.
pop() { # pop NAME FROM_HZ TO_HZ
  gen "${1}_a" synth 0.16 sine "$2/$3" fade q 0.003 0.16 0.12
  gen "${1}_b" synth 0.16 sine "$(calc "$2 * 2")/$(calc "$3 * 2")" fade q 0.003 0.16 0.1
  gen "${1}_t" synth 0.015 pinknoise highpass 2000 fade h 0.001 0.015 0.014
  mix "$1" "${1}_a" "${1}_b:0.2" "${1}_t:0.15"
}
pop lj_pop1 330 700
pop lj_pop2 392 830
pop lj_pop3 466 990
# the hat's landing: a springy boing that wobbles down
gen lj_boing synth 0.5 sine 300/150 tremolo 14 40 fade q 0.004 0.5 0.4
gen lj_thud synth 0.12 sine 120/60 fade h 0.002 0.12 0.11
mix lj_hat lj_boing lj_thud:0.6
tink lj_tk1 E7 0.25
tink lj_tk2 G7 0.25
tink lj_tk3 C8 0.3
# the slide: soft noise rising in colour over one second
gen lj_swish synth 1.1 pinknoise highpass 300 lowpass 2600 bend 0.1,500,0.9 fade h 0.5 1.1 0.45
parts=()
for item in lj_pop1:0.40:1 lj_pop2:0.90:1 lj_pop3:1.40:1 lj_hat:2.10:0.9 \
            lj_tk1:2.50:0.35 lj_tk2:2.62:0.35 lj_tk3:2.74:0.4 lj_swish:2.90:0.28; do
  IFS=: read -r n at v <<<"$item"
  place "$n" "${n}_d" "$at"
  parts+=("${n}_d:$v")
done
MIXDIV=3 mix lj_mix "${parts[@]}"
fit lj_mix logo_jingle 4.0
finish logo_jingle logo_jingle.wav -3 0 0.05

# menu_whoosh: the menu's entrance, a soft whoosh that ends in a two-note chime
gen mw_n synth 0.6 pinknoise highpass 250 lowpass 1800 lowpass 2400 \
  bend 0.12,700,0.25 0,-300,0.2 trim 0.1 0.5
fx mw_n mw_whoosh fade h 0.2 0.5 0.25
tink mw_c1 E6 0.3
tink mw_c2 B6 0.35
place mw_c1 mw_c1d 0.28
place mw_c2 mw_c2d 0.38
mix mw_mix mw_whoosh mw_c1d:0.5 mw_c2d:0.5
fit mw_mix menu_whoosh 0.8
finish menu_whoosh menu_whoosh.wav -3 0.005 0.08

# van_engine: a small, cheerful putt-putt, higher than the truck. Every tone
# and pulse repeats a whole number of times in 2 s, so the loop lines up.
gen ve_hum synth 2.4 sine 90
gen ve_hum2 synth 2.4 sine 180
gen ve_saw synth 2.4 sawtooth 45 gain -6 lowpass 500 lowpass 500
gen ve_rum synth 2.4 brownnoise lowpass 400
mix ve_mix ve_hum:0.5 ve_hum2:0.25 ve_saw:0.5 ve_rum:0.4
fx ve_mix ve_take tremolo 14 70 tremolo 1 10
loopify ve_take van_engine 2.0 0.25 t
finish van_engine van_engine.wav -8 0 0

# van_horn: a friendly "beep beep", two soft chords of a major third
honk() { # honk NAME SECONDS
  gen "${1}_a" synth "$2" square 466 gain -6 lowpass 1800 lowpass 2200
  gen "${1}_b" synth "$2" square 587 gain -6 lowpass 1800 lowpass 2200
  mix "${1}_m" "${1}_a" "${1}_b:0.8"
  fx "${1}_m" "$1" fade q 0.01 "$2" 0.03
}
honk vh_1 0.14
honk vh_2 0.22
place vh_2 vh_2d 0.22
mix vh_mix vh_1 vh_2d
fit vh_mix van_horn 0.5
finish van_horn van_horn.wav -4 0.005 0.05

# end_fanfare: a bright little brass fanfare for the end: G C E G, a step
# down and up, and a long ringing C major chord
brass() { # brass NAME NOTE SECONDS
  local f; f=$(freq "$2")
  gen "${1}_s" synth "$3" sawtooth "$f" lowpass 1600 lowpass 2000
  gen "${1}_o" synth "$3" sine "$f"
  mix "${1}_m" "${1}_s:0.7" "${1}_o:0.5"
  fx "${1}_m" "$1" fade q 0.015 "$3" "$(calc "$3 * 0.35")"
}
brass ef_1 G4 0.14
brass ef_2 C5 0.14
brass ef_3 E5 0.14
brass ef_4 G5 0.32
brass ef_5 E5 0.14
brass ef_c1 C5 1.0
brass ef_c2 E5 1.0
brass ef_c3 G5 1.0
brass ef_c4 C6 1.0
tink ef_sp1 C7 0.3
tink ef_sp2 E7 0.3
tink ef_sp3 G7 0.35
parts=()
for item in ef_1:0:1 ef_2:0.13:1 ef_3:0.26:1 ef_4:0.39:1 ef_5:0.72:0.9 \
            ef_c1:0.86:0.6 ef_c2:0.86:0.55 ef_c3:0.86:0.55 ef_c4:0.86:0.6 \
            ef_sp1:0.9:0.3 ef_sp2:1.02:0.3 ef_sp3:1.14:0.35; do
  IFS=: read -r n at v <<<"$item"
  place "$n" "${n}_d" "$at"
  parts+=("${n}_d:$v")
done
MIXDIV=4 mix ef_mix "${parts[@]}"
fx ef_mix ef_rev pad 0 0.4 reverb 30 50 50
fit ef_rev end_fanfare 2.2
finish end_fanfare end_fanfare.wav -3 0.002 0.3
