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
# On a freshly booted machine another apt (an unattended upgrade, another command) often
# holds its locks for minutes. apt-get waits for dpkg's lock itself when given
# DPkg::Lock::Timeout, but silently, and apt-get update gives up at once on the package
# lists' lock, which that option does not cover: so a call that could not get a lock says
# so and is made again, apt waiting for dpkg's lock, until lock_wait seconds have passed.
lock_wait=900
apt_get() {
    local deadline=$((SECONDS + lock_wait)) errors timeout=0
    errors=$(mktemp)
    until "${sudo_cmd[@]}" env LC_ALL=C apt-get -o DPkg::Lock::Timeout="$timeout" "$@" 2>"$errors"; do
        if ! grep -q 'Could not get lock' "$errors" || ((SECONDS >= deadline)); then
            cat "$errors" >&2
            rm -f "$errors"
            return 1
        fi
        if ((timeout == 0)); then
            echo "Waiting for another apt to finish (up to $((lock_wait / 60)) minutes):" \
                "$(grep -m1 'Could not get lock' "$errors" | sed 's/^E: //')"
        else
            sleep 5
        fi
        timeout=$((deadline - SECONDS))
    done
    cat "$errors" >&2
    rm -f "$errors"
}

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq "${missing[@]}"
