#!/usr/bin/env bash
# The manual page read as man reads it: formatted for a UTF-8 terminal, for
# the C locale (ASCII) and for Latin-1, groff warns about nothing; the
# window's captions come out in Japanese with their reading in Latin letters
# in UTF-8 and in their reading alone elsewhere, never dropped; the eyedropper's keys are all there.
#
#   tests/package/check-manual-page.sh PAGE
set -euo pipefail
page=${1:?usage: check-manual-page.sh PAGE}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v groff >/dev/null || fail "no groff on PATH (groff-base)"

for device in utf8 ascii latin1; do
    # Without preconv: the page must not depend on the encoding it is read in.
    LC_ALL=C groff -ww -man -T"$device" "$page" >"$work/$device" 2>"$work/$device.warnings" ||
        fail "groff -T$device failed: $(cat "$work/$device.warnings")"
    [[ ! -s $work/$device.warnings ]] || fail "groff -T$device warned: $(cat "$work/$device.warnings")"
    # One line, no overstrikes for bold and underline.
    sed -e 's/.\x08//g' "$work/$device" | tr -s ' \n' ' ' >"$work/$device.text"
done
caption_in() { # DEVICE TEXT
    grep -qF -- "$2" "$work/$1.text" || fail "-T$1 lacks '$2'"
}
for caption in '“カラー (karaa)” (colour)' '“16進数表記(#) (16-shinsuu hyouki)”' \
    '“輝度 (kido)”' '“ウェブセーフカラーの利用 (webu seefu karaa no riyou)”' \
    '“カラー詳細 (karaa shousai)”' '“スポイト (supoito)”'; do
    caption_in utf8 "$caption"
done
for device in ascii latin1; do
    for caption in '"karaa" (colour)' '"16-shinsuu hyouki (#)"' '"kido"' \
        '"webu seefu karaa no riyou"' '"karaa shousai"' '"supoito"'; do
        caption_in "$device" "$caption"
    done
done
caption_in utf8 "arrow keys (by ten with Shift held)"
echo "No warning from groff for utf8, ascii and latin1; every caption in each"
