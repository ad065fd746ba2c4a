#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the suite and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh" --tests
"$here/scripts/build.sh" --tests
cd "${LUMORA_BUILD_DIR:-$here/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
