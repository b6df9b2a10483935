#!/bin/bash
# What the Debian package holds and declares: the program, its desktop entry, icons, AppStream
# data and help documents in their places and nothing else; the runtime dependencies a Debian 12
# system needs to run it (Qt 6, the X11 platform plugin, the Japanese font).
#   package_test.sh DEB_DIR PROGRAM_DIR
set -u
DEB=$(ls "$1"/hoshikaze-kenpo_*.deb 2>/dev/null | head -n 1)
BIN="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "$DEB" ] || fail "no package in $1"
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = hoshikaze-kenpo ] || fail "package name $(field Package)"
[ "$(field Section)" = education ] || fail "section $(field Section)"
[ -n "$(field Version)" ] || fail "no version"
DEPENDS=$(field Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins fonts-ipafont-gothic \
    qt6-translations-l10n libc6 libzip4; do
    echo ", $DEPENDS," | grep -Eq "[ ,]$dep( \(|,)" || fail "Depends lacks $dep: $DEPENDS"
done
[ "$(field Recommends)" = "xdg-utils" ] || fail "Recommends is not xdg-utils: $(field Recommends)"

dpkg -x "$DEB" "$SCRATCH/root" || fail "dpkg -x"
ROOT="$SCRATCH/root"
EXPECTED="usr/bin/hoshikaze-kenpo
usr/share/applications/hoshikaze-kenpo.desktop
usr/share/metainfo/jp.hoshikaze.kenpo.metainfo.xml
usr/share/icons/hicolor/scalable/apps/hoshikaze-kenpo.svg"
for size in 16 24 32 48 64 128 256; do
    EXPECTED="$EXPECTED
usr/share/icons/hicolor/${size}x${size}/apps/hoshikaze-kenpo.png"
done
# The help documents that the build ships beside the program come along.
for doc in "$BIN"/*.txt; do
    [ -f "$doc" ] && EXPECTED="$EXPECTED
usr/share/hoshikaze-kenpo/$(basename "$doc")"
done
ACTUAL=$(cd "$ROOT" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$ACTUAL" = "$(echo "$EXPECTED" | sort)" ] ||
    fail "package files differ:$(diff <(echo "$EXPECTED" | sort) <(echo "$ACTUAL") | sed 's/^/  /')"
for doc in "$BIN"/*.txt; do
    [ -f "$doc" ] || continue
    cmp -s "$doc" "$ROOT/usr/share/hoshikaze-kenpo/$(basename "$doc")" || fail "$doc differs"
done
[ -f "$ROOT/usr/share/hoshikaze-kenpo/ReadMe.txt" ] || fail "no ReadMe.txt"
[ -x "$ROOT/usr/bin/hoshikaze-kenpo" ] || fail "the program is not executable"

# Each PNG has the size of its folder.
for png in "$ROOT"/usr/share/icons/hicolor/*x*/apps/hoshikaze-kenpo.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    python3 - "$png" "$size" <<'PY' || fail "$png is not a ${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
w, h = struct.unpack(">II", data[16:24])
assert data[:8] == b"\x89PNG\r\n\x1a\n" and f"{w}x{h}" == sys.argv[2], (w, h)
PY
done

ENTRY="$ROOT/usr/share/applications/hoshikaze-kenpo.desktop"
desktop-file-validate "$ENTRY" || fail "desktop entry does not validate"
grep -qx 'Name\[ja\]=ホシカゼ憲法' "$ENTRY" || fail "no Japanese name"
grep -qx 'Name=Hoshikaze Kenpo' "$ENTRY" || fail "no English name"
grep -qx 'Categories=Education;' "$ENTRY" || fail "not in Education"
grep -qx 'Exec=hoshikaze-kenpo' "$ENTRY" || fail "Exec is not the program"
grep -qx 'Icon=hoshikaze-kenpo' "$ENTRY" || fail "Icon is not the program's"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/jp.hoshikaze.kenpo.metainfo.xml" ||
    fail "AppStream data do not validate"
echo "package: ok"
