#!/usr/bin/env bash
# Kills a process that saves the profile in a loop, again and again, at random
# moments, and checks after every kill that the save file loads back as one
# whole record, the one there before or a later one, never a torn mix; and
# that the temporary files of killed processes do not pile up. The process
# saves from THREADS threads at once, each write with its own temporary file;
# a save that fails ends it, and the test.
#
#   tools/kill_test.sh [KILLS [BUILD_DIR [THREADS]]]   (default 200 kills, build/, 2 threads)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
kills=${1:-200}
build=${2:-build}
threads=${3:-2}
prog="$build/tools/save_loop/pf_save_loop"
cmake --build "$build" --target pf_save_loop >/dev/null
dir=$(mktemp -d "${TMPDIR:-/tmp}/pf_kill_XXXXXX")
trap 'rm -rf "$dir" "$dir.err"' EXIT

prev=0
saved_at_kill=0
for ((i = 1; i <= kills; i++)); do
  "$prog" run "$dir" "$threads" 2>>"$dir.err" &
  pid=$!
  # Between 1 and 40 ms: early kills land in the first save, later ones
  # anywhere in a stream of them.
  sleep "0.0$(printf '%02d' $((RANDOM % 40 + 1)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if grep -q 'a save failed' "$dir.err"; then
    echo "kill $i: a save failed while $threads threads saved at once:" >&2
    grep -m 3 'a save failed' "$dir.err" >&2
    exit 1
  fi
  if ! n=$("$prog" check "$dir"); then
    echo "kill $i: the save file is broken" >&2
    exit 1
  fi
  if [[ $n == none ]]; then
    if ((prev != 0)); then
      echo "kill $i: the save file is gone" >&2
      exit 1
    fi
    continue
  fi
  if ((n < prev)); then
    echo "kill $i: record $n is older than the $prev seen before" >&2
    exit 1
  fi
  ((n > prev)) && saved_at_kill=$((saved_at_kill + 1))
  prev=$n
  temps=$(find "$dir" -name 'uCPetalfold.100.tmp*' | wc -l)
  # At most one for each write the kill cut short.
  if ((temps > threads)); then
    echo "kill $i: $temps temporary files lie about" >&2
    exit 1
  fi
done
echo "kill test: $kills kills ($threads saving threads), every file one whole record (last record $prev; $saved_at_kill kills found a newer one)"
