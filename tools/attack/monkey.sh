#!/usr/bin/env bash
# The long monkey run: many seeds at once, under the sanitizer build by
# default. Prints each seed's summary, every fault with its seed and event,
# and the totals: runs, events, game time, faults.
#
#   tools/attack/monkey.sh [-b BUILD_DIR] [-s FIRST_SEED] [-n SEEDS] [-e EVENTS] [-j JOBS] [-p PREFS_FILE]
#
# -p starts every run on its own copy of a preferences file, as a phone a
# grown-up has set up plays (tests/data/prefs/small_hands.json: assist mode).
# A fault replays with the seed and event it names:
#   BUILD_DIR/cocoa-road --monkey EVENT --seed SEED --monkey-trace fault.play
# and fault.play then plays the same game as a play script.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-asan first=1 seeds=48 events=20000 jobs=$(( $(nproc) > 2 ? $(nproc) - 2 : 1 )) prefs=
while getopts "b:s:n:e:j:p:" flag; do
  case $flag in
    b) build=$OPTARG ;; s) first=$OPTARG ;; n) seeds=$OPTARG ;; e) events=$OPTARG ;; j) jobs=$OPTARG ;;
    p) prefs=$(realpath "$OPTARG") ;;
    *) sed -n '2,15p' "$0"; exit 2 ;;
  esac
done
program=$build/cocoa-road
[ -x "$program" ] || { echo "no $program: build it first (see docs/RELIABILITY.md)" >&2; exit 2; }

out=$(mktemp -d "${TMPDIR:-/tmp}/cocoa-monkey-XXXXXX")
echo "monkey: seeds $first to $((first + seeds - 1)), $events events each, $jobs at once, $program; output in $out"
started=$(date +%s)
# Each run's stdout (its summary) and stderr (the fault, or the sanitizer's
# report) are kept apart; the leak check is on, as in CI.
prefs_args=
if [ -n "$prefs" ]; then
  [ -f "$prefs" ] || { echo "no preferences file $prefs" >&2; exit 2; }
  for seed in $(seq "$first" $((first + seeds - 1))); do
    mkdir -p "$out/$seed.prefs" && cp "$prefs" "$out/$seed.prefs/prefs.json"
  done
  prefs_args="--prefs '$out/{}.prefs'"
fi
seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} sh -c \
  "ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 '$program' --monkey $events --seed {} --quiet \
     $prefs_args > '$out/{}.out' 2> '$out/{}.err'; echo \$? > '$out/{}.code'"

runs=0 faults=0 total_events=0 total_time=0
for code_file in $(ls "$out"/*.code | sort -V); do
  seed=$(basename "$code_file" .code)
  code=$(cat "$code_file")
  summary=$(grep '^monkey: seed' "$out/$seed.out" || true)
  runs=$((runs + 1))
  if [ -n "$summary" ]; then
    echo "$summary"
    total_events=$((total_events + $(sed -E 's/.*: ([0-9]+) events,.*/\1/' <<< "$summary")))
    total_time=$(awk -v a="$total_time" -v b="$(sed -E 's/.* ([0-9.]+) s of game time.*/\1/' <<< "$summary")" \
      'BEGIN { printf "%.1f", a + b }')
  fi
  if [ "$code" != 0 ]; then
    faults=$((faults + 1))
    # The monkey's own line, or the crash, sanitizer or hang note naming the event.
    echo "  FAULT (exit $code):"
    grep -E '^monkey: seed|^\(--monkey|ERROR: |runtime error' "$out/$seed.err" | head -5 | sed 's/^/    /'
    [ -n "$summary" ] || echo "    (no summary: see $out/$seed.err)"
  fi
done
echo "monkey: $runs runs, $total_events events, $total_time s of game time, $faults faults, $(( $(date +%s) - started )) s of wall time"
[ "$faults" -eq 0 ]
