#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the suite and starts LumoraExplorer
# (or Trailbook with: ./run.sh trailbook [image-path lat long elevation]).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
bin="${LUMORA_BUILD_DIR:-$here/build}/bin"
case "${1:-}" in
    trailbook|Trailbook) shift; exec "$bin/Trailbook" "$@" ;;
    *) exec "$bin/LumoraExplorer" ;;
esac
