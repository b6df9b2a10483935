#!/bin/bash
# The program installed from its Debian package (unpacked with dpkg -x into a scratch root) and
# started under Xvfb by a user with an empty home: the main window appears, an English section
# is typed to the end, and the settings, the lock and the records are in the per-user data
# folder; nothing is written beside the installed executable.
#   installed_test.sh DEB_DIR E2E_LIB BUILD_BIN E2E_KEYS SCREEN_PROBE
set -u
DEB=$(ls "$1"/hoshikaze-kenpo_*.deb 2>/dev/null | head -n 1)
source "$2"
BIN="$3"
KEYS="$4"
PROBE="$5"
CHAPTER=9
SECTION=1
[ -n "$DEB" ] || e2e_fail "no package in $1"

e2e_start_xvfb
ROOT="$E2E_TMP/root"
dpkg -x "$DEB" "$ROOT" || e2e_fail "dpkg -x"
export HOME="$E2E_TMP/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
DATA="$HOME/.local/share/hoshikaze-kenpo"
mkdir -p "$DATA"
e2e_write_settings "$DATA/ComHK.hkz" 2 "$CHAPTER" "$SECTION" || e2e_fail "settings"

"$ROOT/usr/bin/hoshikaze-kenpo" >"$E2E_TMP/program.log" 2>&1 &
PID=$!
E2E_PIDS="$E2E_PIDS $PID"
W=$(e2e_wait_window "英語入力" "$PID") || e2e_fail "main window did not appear: $(cat "$E2E_TMP/program.log")"
[ -f "$DATA/hoshikaze-kenpo.lock" ] || e2e_fail "no lock in the per-user folder"
for d in Rome Kana Engl ReplayR ReplayK ReplayE Rome/Last Kana/Last Engl/Last Rome/Past Kana/Past Engl/Past; do
    [ -d "$DATA/$d" ] || e2e_fail "folder $d missing in the per-user folder"
done

# One English section typed to the end; the rank-in dialog and the record detail closed.
xdotool windowfocus --sync "$W"
xdotool key Return
e2e_wait_go "$PROBE" "$W" || e2e_fail "no GO!"
EKEYS=$("$BIN/corpus-dump" --load 2 "$CHAPTER" "$SECTION" 0 0 0 0 0 0 | awk -F'\t' '$1=="keys"{print $2}')
# shellcheck disable=SC2046
xdotool key --delay 15 $(python3 "$KEYS" english "$EKEYS")
for close in Return Escape; do
    D=$(e2e_wait_dialog "$PID" "$W") || e2e_fail "no dialog to close with $close"
    xdotool windowfocus --sync "$D"
    xdotool key "$close"
    e2e_wait_closed "$PID" "$D" || e2e_fail "dialog stayed after $close"
done
xdotool windowfocus --sync "$W"
xdotool key alt+f
e2e_wait_dialog "$PID" "$W" >/dev/null || e2e_fail "the File menu did not open"
xdotool key x
e2e_wait_gone "$PID" || e2e_fail "program did not end"

DUMP=$("$BIN/records-dump" "$DATA" 2) || e2e_fail "records-dump"
for f in "Engl/ChaptJ$CHAPTER.log" "Engl/Last/$CHAPTER-$SECTION.log" "Engl/Past/Sogo.log"; do
    [ -s "$DATA/$f" ] || e2e_fail "$f not written in the per-user folder"
done
echo "$DUMP" | grep -Eq '^\s*slot\s+0\s+seconds\s+[1-9]' || e2e_fail "no best time recorded: $DUMP"
LEFT=$(cd "$ROOT/usr/bin" && ls -A)
[ "$LEFT" = hoshikaze-kenpo ] || e2e_fail "files beside the installed program: $LEFT"
echo "e2e installed: ok"
