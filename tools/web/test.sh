#!/usr/bin/env bash
# The browser edition's tests: the core's test programs under node (those that need a window or
# threads are left out with their reason printed), then the page in Debian's headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
"$root/tools/install-deps.sh" "$root/tools/web/packages.txt"
tools/web/build.sh all
echo "test programs left out under node, and why:"
sed 's/^/  /' build-web/skipped-tests.txt
ctest --test-dir build-web --output-on-failure -j "${PF_JOBS:-$(nproc)}" -LE soak

# puppeteer-core, pinned by tests/web/package-lock.json, from the npm registry the machine is set up for.
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.package-lock.json 2>/dev/null; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
# Chromium itself may die on a machine under heavy load; one more run tells that from a fault, and
# the first run's failure stays on the log.
if ! node tests/web/browser_test.js build-web/web --shots build-web/shots; then
  echo "browser test: failed once; running it again" >&2
  node tests/web/browser_test.js build-web/web --shots build-web/shots
fi
