#!/usr/bin/env bash
# Builds the browser edition into build-web/web/ (the sysroot first, once): a folder that any static
# web server can serve as it is. Prints nothing but the build's own output; exits non-zero on failure.
#   tools/web/build.sh [TARGET...]    default: the page only (petalfold_web); "all" for the tests too
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
"$root/tools/install-deps.sh"
sysroot=$(tools/web/sysroot.sh | tail -n 1)
# emcc's JavaScript tools need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPF_WEB_SYSROOT="$sysroot" >/dev/null
targets=("${@:-petalfold_web}")
if [ "${targets[0]}" = all ]; then
  cmake --build build-web
else
  cmake --build build-web --target "${targets[@]}"
fi
