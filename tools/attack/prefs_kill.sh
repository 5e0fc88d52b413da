#!/usr/bin/env bash
# The long kill -9 run of the preferences store: several kill tests at once
# (one writer, and two writers sharing a folder), each in its own folder,
# on the build's prefs-kill program. Prints each run and the total kills.
#
#   tools/attack/prefs_kill.sh [-b BUILD_DIR] [-k KILLS_PER_RUN] [-r RUNS_PER_KIND] [-d DIR]
#
# DIR (default: a new temporary folder) is where the folders go; give one
# on the disk the game's preferences live on to test that file system.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build kills=2000 runs=4 dir=""
while getopts "b:k:r:d:" flag; do
  case $flag in
    b) build=$OPTARG ;; k) kills=$OPTARG ;; r) runs=$OPTARG ;; d) dir=$OPTARG ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done
program=$build/tests/prefs-kill
[ -x "$program" ] || { echo "no $program: build the tests first" >&2; exit 2; }
[ -n "$dir" ] || dir=$(mktemp -d "${TMPDIR:-/tmp}/cocoa-prefs-kill-XXXXXX")
mkdir -p "$dir"

started=$(date +%s)
pids=() names=()
for writers in 1 2; do
  for run in $(seq 1 "$runs"); do
    name="writers$writers-run$run"
    # A short longest delay catches more kills inside a write; a long one, inside a start.
    "$program" --kills "$kills" --writers "$writers" --seed $((writers * 1000 + run)) \
      --max-delay-ms $((run % 2 ? 25 : 6)) --dir "$dir/$name" > "$dir/$name.log" 2>&1 &
    pids+=($!) names+=("$name")
  done
done
failed=0 total=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    total=$((total + kills))
  else
    failed=$((failed + 1))
  fi
  echo "${names[$i]}: $(tail -1 "$dir/${names[$i]}.log")"
done
echo "prefs-kill: $total kills survived, $failed runs failed, $(( $(date +%s) - started )) s of wall time"
[ "$failed" -eq 0 ]
