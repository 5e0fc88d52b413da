#!/usr/bin/env bash
# Serves the browser build (build-web/site/) on this machine, as any static
# host would: plain files, no special headers.
#   tools/web/serve.sh [PORT]        http://127.0.0.1:PORT/ (default 8026)
#   COCOA_WEB_BUILD=DIR              serve DIR/site instead
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=${COCOA_WEB_BUILD:-$root/build-web}/site
port=${1:-8026}
[ -f "$site/index.html" ] || { echo "serve: no site in $site; build it with tools/web/build.sh" >&2; exit 1; }
echo "serving $site on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
