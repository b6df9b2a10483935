#!/bin/bash
# Starts the real program in a temporary program folder: its window appears and the record
# folders exist; a second start on the same folder shows a message and ends.
set -u
PROGRAM="$1"
source "$2"

e2e_start_xvfb
FOLDER="$E2E_TMP/program"
mkdir -p "$FOLDER"
cp "$PROGRAM" "$FOLDER/"
EXE="$FOLDER/$(basename "$PROGRAM")"

"$EXE" >"$E2E_TMP/first.log" 2>&1 &
FIRST=$!
E2E_PIDS="$E2E_PIDS $FIRST"
W=$(e2e_wait_window "日本語ローマ字入力") || e2e_fail "main window did not appear"

for d in Rome Kana Engl ReplayR ReplayK ReplayE Rome/Last Kana/Last Engl/Last Rome/Past Kana/Past Engl/Past; do
    [ -d "$FOLDER/$d" ] || e2e_fail "folder $d missing"
done

# Second start: a message box, no second main window; Enter closes it and the process ends.
"$EXE" >"$E2E_TMP/second.log" 2>&1 &
SECOND=$!
E2E_PIDS="$E2E_PIDS $SECOND"
BOX=$(e2e_wait_window "ホシカゼ憲法" "$SECOND") || e2e_fail "second instance showed no message"
NAME=$(xdotool getwindowname "$BOX")
case "$NAME" in *ローマ字入力*) e2e_fail "second instance opened a main window" ;; esac
xdotool windowfocus --sync "$BOX" 2>/dev/null || true
xdotool key --window "$BOX" Return
e2e_wait_gone "$SECOND" || e2e_fail "second instance did not end"
wait "$SECOND"
[ $? -ne 0 ] || e2e_fail "the refused second start ended with status 0"
kill -0 "$FIRST" || e2e_fail "first instance ended"

# A setting changed while the program runs survives SIGTERM (a desktop logout): kana mode,
# chosen with Ctrl+F2, is in the settings file once the program has ended.
BEFORE=$(md5sum <"$FOLDER/ComHK.hkz")
xdotool windowfocus --sync "$W" 2>/dev/null || true
xdotool key --window "$W" ctrl+F2
e2e_wait_window "かな入力" "$FIRST" >/dev/null || e2e_fail "kana mode not chosen"
kill -TERM "$FIRST"
e2e_wait_gone "$FIRST" || e2e_fail "program did not end"
wait "$FIRST"
STATUS=$?
[ "$STATUS" -eq 0 ] || e2e_fail "program ended with status $STATUS after SIGTERM"
[ "$(md5sum <"$FOLDER/ComHK.hkz")" != "$BEFORE" ] || e2e_fail "settings not written at SIGTERM"
MODE=$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().split(b"\r\n")[37].decode())' \
    "$FOLDER/ComHK.hkz")
[ "$MODE" = "1" ] || e2e_fail "settings hold mode $MODE, not kana (1)"
echo "e2e smoke: ok"
