#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch DESTDIR and checks what a distribution
# would ship: every file in place, valid desktop entry and metainfo, a man
# page that knows every flag, and an installed game that finds its own data
# (not the source tree's), plays a level, and refuses to start without a font.
#
#   install_test.sh BUILD_DIR BINDIR DATADIR MANDIR APP_ID   (full install paths)
set -euo pipefail
build=$1 bindir=$2 datadir=$3 mandir=$4 id=$5

fail() {
    echo "install test: $*" >&2
    exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)  # the game names its data by its real path
root=$tmp/root
DESTDIR=$root cmake --install "$build" >"$tmp/install.log" || {
    cat "$tmp/install.log" >&2
    fail "cmake --install failed"
}
bin=$root$bindir/treadfire
data=$root$datadir/treadfire

# ---- files ----
for f in "$bin" "$data/fonts/DejaVuSans.ttf" "$data/fonts/LICENSE-DejaVu.txt" \
    "$root$datadir/applications/$id.desktop" "$root$datadir/metainfo/$id.metainfo.xml" \
    "$root$mandir/man6/treadfire.6"; do
    [ -s "$f" ] || fail "not installed: ${f#"$root"}"
done
[ -x "$bin" ] || fail "not executable: ${bin#"$root"}"
maps=$(find "$data/levels" -name '*.map' | wc -l)
[ "$maps" -eq 63 ] || fail "expected 63 level maps in ${data#"$root"}/levels, found $maps"
for lang in en ru; do
    [ -f "$data/lang/$lang.txt" ] || fail "no language file ${data#"$root"}/lang/$lang.txt"
    [ -s "$data/privacy/$lang.txt" ] || fail "no privacy policy ${data#"$root"}/privacy/$lang.txt"
done

# Icons: PNG, RGBA, of the size their folder says.
for size in 48 128 256; do
    png=$root$datadir/icons/hicolor/${size}x${size}/apps/$id.png
    [ -s "$png" ] || fail "not installed: ${png#"$root"}"
    read -r -a h <<<"$(od -An -tu1 -v -N26 "$png" | tr -s "\n" " ")"
    [ "${h[1]} ${h[2]} ${h[3]}" = "80 78 71" ] || fail "${png#"$root"}: not a PNG"
    w=$(((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19]))
    ht=$(((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23]))
    [ "$w" -eq "$size" ] && [ "$ht" -eq "$size" ] || fail "${png#"$root"}: ${w}x$ht, expected ${size}x$size"
    [ "${h[25]}" -eq 6 ] || fail "${png#"$root"}: not RGBA (colour type ${h[25]})"
done

# ---- validators ----
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool not found (scripts/deps.sh installs it)"
done
desktop-file-validate "$root$datadir/applications/$id.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$root$datadir/metainfo/$id.metainfo.xml" >"$tmp/as.log" || {
    cat "$tmp/as.log" >&2
    fail "metainfo invalid"
}

# ---- the installed game, run from elsewhere with no data override ----
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset TREADFIRE_DATA
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
run() { "$bin" --data-dir "$tmp/saves" "$@"; }

run --help >"$tmp/help.txt"
grep -qxF "  in use: $data" "$tmp/help.txt" ||
    fail "--help does not name the installed data ($data): $(grep 'in use' "$tmp/help.txt")"
src_data=$(grep -F "(the build's source tree)" "$tmp/help.txt" || true)
[ -z "$src_data" ] || fail "the installed binary searches the source tree: $src_data"

# Every flag --help lists is in the man page (written there as \-\-name).
for flag in $(grep -oE -- '--[a-z][a-z-]*' "$tmp/help.txt" | sort -u); do
    grep -qF -- "$(printf '%s' "$flag" | sed 's/-/\\-/g')" "$root$mandir/man6/treadfire.6" ||
        fail "the man page does not describe $flag"
done

run --headless --autoplay --scene forest_01 --seed 1 >"$tmp/play.txt" 2>&1 || {
    cat "$tmp/play.txt" >&2
    fail "the installed game failed to play forest_01"
}
grep -q "^forest_01 won" "$tmp/play.txt" || {
    cat "$tmp/play.txt" >&2
    fail "the installed game did not win forest_01"
}

# A TREADFIRE_DATA without levels/ is passed over, with a warning.
TREADFIRE_DATA=$tmp/empty run --help >"$tmp/help2.txt" 2>"$tmp/help2.err"
grep -qxF "  in use: $data" "$tmp/help2.txt" || fail "an empty TREADFIRE_DATA was used"
grep -q "TREADFIRE_DATA=$tmp/empty holds no levels/" "$tmp/help2.err" ||
    fail "no warning for an empty TREADFIRE_DATA"

# No font, or a damaged one: one line naming the font, exit code 2.
mkdir -p "$tmp/nofont/fonts" "$tmp/cut/fonts"
ln -s "$data/levels" "$tmp/nofont/levels"
ln -s "$data/levels" "$tmp/cut/levels"
head -c 4000 "$data/fonts/DejaVuSans.ttf" >"$tmp/cut/fonts/DejaVuSans.ttf"
for case in "nofont:cannot read the font $tmp/nofont/fonts/DejaVuSans.ttf" \
    "cut:$tmp/cut/fonts/DejaVuSans.ttf is not a TrueType font"; do
    dir=${case%%:*} want=${case#*:}
    code=0
    TREADFIRE_DATA=$tmp/$dir run --headless --scene forest_01 --frames 1 >"$tmp/out.txt" \
        2>"$tmp/err.txt" || code=$?
    [ "$code" -eq 2 ] || fail "$dir: exit code $code, expected 2"
    [ "$(wc -l <"$tmp/err.txt")" -eq 1 ] || fail "$dir: expected one line, got: $(cat "$tmp/err.txt")"
    grep -qF "$want" "$tmp/err.txt" || fail "$dir: expected \"$want\", got: $(cat "$tmp/err.txt")"
done

echo "install test: all checks passed"
