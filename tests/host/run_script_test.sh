#!/usr/bin/env bash
# Proves that ./run starts the program the build makes, and that the README
# names only build paths that exist.
#   run_script_test.sh <source dir> <binary dir> <game binary> [optional build paths...]
set -euo pipefail
src=$1 bin=$2 game=$3
shift 3
optional=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }

run="$src/run"
[[ -x $run ]] || fail "$run is not executable"
# The build directory ./run configures and the path it executes.
builddir=$(sed -nE 's/^[[:space:]]*cmake -S \. -B ([^ ]+).*/\1/p' "$run" | head -n1)
built=$(sed -nE 's/^[[:space:]]*cmake --build ([^ ]+) --target ([^ ]+).*/\1 \2/p' "$run" | head -n1)
execpath=$(sed -nE 's/^[[:space:]]*exec ([^ ]+).*/\1/p' "$run" | head -n1)
[[ -n $builddir && -n $built && -n $execpath ]] || fail "cannot read the configure, build and exec lines of $run"
[[ $built == "$builddir petalfold" ]] || fail "run builds '$built', expected '$builddir petalfold'"

# Where the game lies inside any build directory.
rel=${game#"$bin"/}
[[ $rel != "$game" ]] || fail "$game is not inside $bin"
[[ $execpath == "$builddir/$rel" ]] || fail "run executes $execpath, the build makes $builddir/$rel"

# The program at that path starts and explains itself.
out=$("$bin/$rel" --help) || fail "$bin/$rel --help failed"
grep -q -- "--data-dir" <<<"$out" || fail "--help does not mention --data-dir"

# Every build/... path of the README exists in this build, apart from the
# ones this configuration does not make.
while read -r path; do
    relpath=${path#build/}
    skip=0
    for o in "${optional[@]}"; do [[ $relpath == "$o"* ]] && skip=1; done
    ((skip)) && continue
    [[ -e "$bin/$relpath" ]] || fail "README names $path, which this build does not make"
done < <(grep -oE '(^|[ `])build/[A-Za-z0-9_./-]+' "$src/README.md" | sed -E 's/^[ `]//' | sort -u)
echo "ok: ./run executes $execpath"
