#!/usr/bin/env bash
# Prints every copy text of the sample with the colour library's own printer
# and reads them back in headless Chromium and Firefox and in Color.js:
#
#   tests/colour/browsers/run-browser-check.sh PRINTER WORK
#
# WORK (in the build tree) holds the npm packages the check runs with, npm's
# cache and logs: npm reads no settings but its own there and writes nothing
# elsewhere. The browsers and node run with a home and profiles in a
# temporary folder, removed at the end, in a PID namespace of their own where
# the machine allows it, so that nothing they start outlives the check.
set -euo pipefail
printer=$(realpath "${1:?usage: run-browser-check.sh PRINTER WORK}")
work=${2:?usage: run-browser-check.sh PRINTER WORK}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../../scripts/lib/contained.sh
source "$here/../../../scripts/lib/contained.sh"

for program in /usr/bin/chromium /usr/bin/firefox-esr node npm; do
    command -v "$program" >/dev/null || {
        echo "run-browser-check.sh: $program is missing (scripts/lib/packages.sh lists it)" >&2
        exit 1
    }
done

mkdir -p "$work"
work=$(cd "$work" && pwd)
: >"$work/npmrc-user"
: >"$work/npmrc-global"
npm_settings=(
    env npm_config_userconfig="$work/npmrc-user" npm_config_globalconfig="$work/npmrc-global"
    npm_config_cache="$work/npm-cache" npm_config_logs_dir="$work/npm-logs"
    npm_config_update_notifier=false npm_config_fund=false npm_config_audit=false
    npm_config_package_lock=false PUPPETEER_SKIP_DOWNLOAD=1
)
# Installed again only when the list of packages changed.
if ! cmp -s "$here/package.json" "$work/package.json" || [[ ! -d $work/node_modules ]]; then
    rm -rf "$work/node_modules"
    cp "$here/package.json" "$work/package.json"
    (cd "$work" && "${npm_settings[@]}" npm install --no-save --prefix "$work" >"$work/npm-install.log" 2>&1) || {
        cat "$work/npm-install.log" >&2
        rm -f "$work/package.json"
        exit 1
    }
fi
cp "$here/read_copy_texts.mjs" "$work/read_copy_texts.mjs"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-browsers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/profiles"
"$printer" 50000 >"$scratch/texts.txt"
contained_run env -i PATH="$PATH" HOME="$scratch/home" TMPDIR="$scratch" LANG=C.UTF-8 \
    XDG_CONFIG_HOME="$scratch/home/.config" XDG_CACHE_HOME="$scratch/home/.cache" \
    XDG_DATA_HOME="$scratch/home/.local/share" \
    node "$work/read_copy_texts.mjs" "$scratch/texts.txt" "$scratch/profiles" \
    "$here/../reading-cases.tsv"
