#!/usr/bin/env bash
# Installs every Debian package of deps/debian-packages.txt that is not installed yet, and
# with --tests those of deps/debian-test-packages.txt too (what only the tests use).
# Uses sudo for apt-get when not run as root; does nothing when all is there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lists=("$here/deps/debian-packages.txt")
if [[ "${1:-}" == "--tests" ]]; then
    lists+=("$here/deps/debian-test-packages.txt")
fi

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' "${lists[@]}")

if (( ${#missing[@]} == 0 )); then
    exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Installing them needs root or sudo, and sudo is not installed: run this again as root," >&2
        echo "or have them installed with: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo_cmd=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
