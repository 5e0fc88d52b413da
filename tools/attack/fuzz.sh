#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/) for a bounded time, side by side, each
# seeded from the real files its fuzz/NAME.seeds names and from the inputs
# kept under tests/data/fuzz/NAME/, with a dictionary of the words those
# files use. Prints each target's runs and coverage; fails on a crash.
#
#   tools/attack/fuzz.sh [-b BUILD_DIR] [-t SECONDS] [-p PROCESSES] [TARGET...]
#
# BUILD_DIR (default build-fuzz) is a clang build with COCOA_FUZZ=ON:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCOCOA_FUZZ=ON \
#         -DCOCOA_TESTS=OFF -DCOCOA_BENCH=OFF && cmake --build build-fuzz --target fuzz-targets
# Each target grows its corpus in BUILD_DIR/corpus/NAME, so a later run goes
# on from there. A crash leaves its input in BUILD_DIR/crashes/NAME/: fix
# the cause, then keep the input (made small with -minimize_crash=1) as
# tests/data/fuzz/NAME/WHAT-IT-IS.EXT, which every build's tests replay.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-fuzz seconds=25 processes=1
while getopts "b:t:p:" flag; do
  case $flag in
    b) build=$OPTARG ;; t) seconds=$OPTARG ;; p) processes=$OPTARG ;;
    *) sed -n '2,16p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_file prefs_file play_script asset_readers)

# The words of the seeds: JSON keys and punctuation for files, the first
# word of each line for scripts, the tags, attributes and chunk names of
# pictures and sounds.
make_dictionary() {
  local name=$1; shift
  {
    if [ "$name" = asset_readers ]; then
      grep -ohaE '<[a-zA-Z]+|[a-zA-Z-]+=' "$@" || true
      printf '%s\n' '<svg' 'viewBox="' 'width="' 'height="' 'px' '"/>' '>' "'" '1e5' '100001' '-0' '.5' \
        'RIFF' 'WAVE' 'fmt ' 'data' 'LIST' 'OggS' 'vorbis'
    elif [ "$name" = play_script ]; then
      sed -E 's/#.*//' "$@" | awk 'NF { print $1; if (NF > 1) print $2 }'
      printf '%s\n' '"' '#' 'in' 'within' 'for' 'to' 'by' 'at' '0x10' '1e300' '-0' '.5' '99999999999999999999'
    else
      grep -ohE '"[A-Za-z_][A-Za-z0-9_. ]*"' "$@" || true
      printf '%s\n' '{' '}' '[' ']' ':' ',' 'true' 'false' 'null' '1e39' '-1e39' '1e400' '2147483648' '-0' '/*' '*/' '//'
    fi
  } | sort -u | sed -E 's/\\/\\\\/g; s/"/\\"/g; s/^(.*)$/"\1"/'
}

pids=() names=()
for name in "${targets[@]}"; do
  program=$build/fuzz/fuzz-$name
  [ -x "$program" ] || { echo "no $program: build the fuzz targets first (see the top of $0)" >&2; exit 2; }
  corpus=$build/corpus/$name crashes=$build/crashes/$name
  mkdir -p "$corpus" "$crashes"
  seeds=()
  while read -r pattern; do
    case $pattern in ''|'#'*) continue ;; esac
    for f in $pattern; do [ -f "$f" ] && seeds+=("$f"); done
  done < "fuzz/$name.seeds"
  cp -n "${seeds[@]}" "$corpus"/ 2>/dev/null || true
  make_dictionary "$name" "${seeds[@]}" > "$build/corpus/$name.dict"
  kept=()
  [ -d "tests/data/fuzz/$name" ] && kept=("tests/data/fuzz/$name")
  mode=()
  [ "$processes" -gt 1 ] && mode=(-fork="$processes")
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$program" "${mode[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
      -dict="$build/corpus/$name.dict" -artifact_prefix="$crashes/" -print_final_stats=1 \
      "$corpus" "${kept[@]}" > "$build/corpus/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]} log=$build/corpus/${names[$i]}.log
  if wait "${pids[$i]}"; then status=ok; else status=CRASH; failed=1; fi
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || true)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -1 || true)
  echo "fuzz $name: ${runs:-?} runs (for up to $seconds s), ${cov:-no coverage line}, $status"
  if [ "$status" != ok ]; then
    grep -E 'ERROR: |runtime error|^fuzz: |SUMMARY|Test unit written' "$log" | head -8 | sed 's/^/    /'
  fi
done
exit $failed
