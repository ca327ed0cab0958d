#!/usr/bin/env bash
# The browser edition's tests: the core's test programs under node (the cases that need a window or
# threads are left out with their reason printed), then the page in Debian's headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
"$root/tools/install-deps.sh" "$root/tools/web/packages.txt"
tools/web/build.sh all
echo "test cases left out under node, and why (the rest of each program runs):"
sed 's/^/  /' build-web/skipped-tests.txt
status=0
ctest --test-dir build-web --output-on-failure -j "${PF_JOBS:-$(nproc)}" -LE soak || status=$?
# A case that skips itself (GTEST_SKIP) says why in its program's output, which ctest shows only
# for a program that fails; its log has them all.
echo "test cases that skipped themselves under node, and why:"
awk '/: Skipped$/ { getline why; next }
     /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { print "  " $4 ": " why; why = "" }' build-web/Testing/Temporary/LastTest.log
[ "$status" -eq 0 ] || exit "$status"

# puppeteer-core, pinned by tests/web/package-lock.json, from the npm registry the machine is set up for.
# npm rewrites its own copy of the lock file in node_modules, so a stamp of ours says which lock
# file was last installed.
stamp=tests/web/node_modules/.petalfold-installed-lock
if ! cmp -s tests/web/package-lock.json "$stamp" 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$stamp"
fi
# Chromium itself may die on a machine under heavy load; one more run tells that from a fault, and
# the first run's failure stays on the log.
if ! node tests/web/browser_test.js build-web/web --shots build-web/shots; then
  echo "browser test: failed once; running it again" >&2
  node tests/web/browser_test.js build-web/web --shots build-web/shots
fi
