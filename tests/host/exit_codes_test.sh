#!/usr/bin/env bash
# The desktop game refuses clearly, with a non-zero status, to start where it
# could not keep the player's data or show a window.
#   exit_codes_test.sh <game binary>
set -uo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect <status> <text on stderr> <command...>
expect() {
    local want=$1 text=$2
    shift 2
    local err status
    err=$("$@" 2>&1 >/dev/null)
    status=$?
    if [[ $status -ne $want ]]; then
        echo "FAIL: '$*' exited $status, expected $want: $err" >&2
        failures=$((failures + 1))
    elif [[ -n $text && $err != *"$text"* ]]; then
        echo "FAIL: '$*' said '$err', expected it to mention '$text'" >&2
        failures=$((failures + 1))
    fi
}

touch "$tmp/file"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
expect 0 "" "$game" --help
expect 64 "unknown option" "$game" --no-such-option
expect 64 "--window" "$game" --window 10x10
expect 73 "HOME" env -u HOME -u XDG_DATA_HOME "$game"
expect 73 "cannot" "${nodisplay[@]}" "$game" --data-dir "$tmp/file/below"
expect 73 "cannot" "${nodisplay[@]}" "$game" --data-dir /proc/petalfold-test
expect 2 "no display" "${nodisplay[@]}" "$game" --data-dir "$tmp/data"
# A second copy on a data directory in use says so and exits, also where its notice window cannot show.
mkdir -p "$tmp/data/busy"
expect 73 "only one game" timeout 20 flock "$tmp/data/busy/uCPetalfold.lock" \
    "${nodisplay[@]}" "$game" --data-dir "$tmp/data/busy"
# Strange folders are refused with the data directory's status, never an abort.
ln -s "$tmp/loop-b" "$tmp/loop-a" && ln -s "$tmp/loop-a" "$tmp/loop-b"
expect 73 "symbolic links" "${nodisplay[@]}" "$game" --data-dir "$tmp/loop-a/data"
expect 73 "too long" "${nodisplay[@]}" "$game" --data-dir "$tmp/$(printf 'x%.0s' {1..300})"
expect 73 "HOME" env -u XDG_DATA_HOME HOME=relative "${nodisplay[@]}" "$game"
# Nothing was written into the current directory on the way.
cd "$tmp" && expect 73 "HOME" env -u HOME -u XDG_DATA_HOME "$game"
[[ -z $(ls "$tmp" | grep -v '^file$\|^data$\|^loop-[ab]$') ]] || { echo "FAIL: files left in the current directory" >&2; failures=$((failures + 1)); }

((failures == 0)) && echo "ok"
exit $((failures > 0))
