#!/bin/bash
# Practises like a user with a real (Xvfb, jp106) keyboard: one romaji section typed with
# alternative spellings and one miss, the same section on the kana keys (Shift for the small
# kana and 、。), and in English; each run ends with the rank-in dialog and the record detail.
# Then the program is closed from its menu and the record files are checked with records-dump.
#   practice_test.sh PROGRAM E2E_LIB SCREEN_PROBE
set -u
PROGRAM="$1"
source "$2"
PROBE="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
BIN="$(dirname "$PROGRAM")"
CHAPTER=9
SECTION=1

e2e_start_xvfb
FOLDER="$E2E_TMP/program"
mkdir -p "$FOLDER"
cp "$PROGRAM" "$FOLDER/"
EXE="$FOLDER/$(basename "$PROGRAM")"

# Settings: romaji, chapter 9, section practice on section 1, the countdown off.
e2e_write_settings "$FOLDER/ComHK.hkz" 0 "$CHAPTER" "$SECTION" || e2e_fail "settings"

"$EXE" >"$E2E_TMP/program.log" 2>&1 &
PID=$!
E2E_PIDS="$E2E_PIDS $PID"
W=$(e2e_wait_window "日本語ローマ字入力") || e2e_fail "main window did not appear"
xdotool windowfocus --sync "$W" || e2e_fail "cannot focus the main window"

wait_for_go() { e2e_wait_go "$PROBE" "$W"; }
wait_dialog() { e2e_wait_dialog "$PID" "$W"; }
wait_window_gone() { e2e_wait_closed "$PID" "$1"; }

# One section run: Enter on the section list, "GO!", the keys, then the rank-in dialog (closed
# with Enter; a Space first must leave it open) and the record detail (closed with Esc).
practise() {
    local label="$1" keys="$2"
    xdotool windowfocus --sync "$W"
    xdotool key Return
    wait_for_go || e2e_fail "$label: no GO!"
    # shellcheck disable=SC2086
    xdotool key --delay 15 $keys
    local dialog
    dialog=$(wait_dialog) || e2e_fail "$label: no rank-in dialog"
    [ "$(xdotool getwindowname "$dialog")" = "ホシカゼ憲法" ] || e2e_fail "$label: not the rank-in dialog"
    # Without a window manager the test gives each new window the keyboard itself.
    xdotool windowfocus --sync "$dialog"
    xdotool key space
    xdotool search --onlyvisible --pid "$PID" 2>/dev/null | grep -qx "$dialog" ||
        e2e_fail "$label: Space closed the rank-in dialog"
    xdotool key Return
    wait_window_gone "$dialog" || e2e_fail "$label: rank-in dialog stayed"
    local detail
    detail=$(wait_dialog) || e2e_fail "$label: no record detail"
    case "$(xdotool getwindowname "$detail")" in
        *前回の記録詳細) ;;
        *) e2e_fail "$label: not the record detail" ;;
    esac
    xdotool windowfocus --sync "$detail"
    xdotool key Escape
    wait_window_gone "$detail" || e2e_fail "$label: record detail stayed"
}

load() {  # load MODE -> "keys<TAB>codes" of the section in the default spellings
    "$BIN/corpus-dump" --load "$1" "$CHAPTER" "$SECTION" 0 0 0 0 0 0 |
        awk -F'\t' '$1=="keys"{k=$2} $1=="codes"{c=$2} END{print k "\t" c}'
}

IFS=$'\t' read -r RKEYS RCODES <<<"$(load 0)"
ROMAJI=$(python3 "$HERE/e2e_keys.py" romaji "$RKEYS" "$RCODES" 2>"$E2E_TMP/romaji.txt")
read -r _ RSTROKES _ REXTRAS _ RMISSES <"$E2E_TMP/romaji.txt"
practise romaji "$ROMAJI"

xdotool windowfocus --sync "$W"
xdotool key ctrl+F2
W=$(e2e_wait_window "日本語かな入力" "$PID") || e2e_fail "no kana mode"
IFS=$'\t' read -r KKEYS _ <<<"$(load 1)"
practise kana "$(python3 "$HERE/e2e_keys.py" kana "$KKEYS")"

xdotool windowfocus --sync "$W"
xdotool key ctrl+F3
W=$(e2e_wait_window "英語入力" "$PID") || e2e_fail "no English mode"
IFS=$'\t' read -r EKEYS _ <<<"$(load 2)"
practise english "$(python3 "$HERE/e2e_keys.py" english "$EKEYS")"

# Close from the File menu: the settings are written on the way out.
xdotool windowfocus --sync "$W"
xdotool key alt+f
wait_dialog >/dev/null || e2e_fail "the File menu did not open"
xdotool key x
e2e_wait_gone "$PID" || e2e_fail "program did not end"

# The files, read back.
check_mode() {  # check_mode MODE STROKES MISSES
    local mode="$1" strokes="$2" misses="$3" dump
    dump=$("$BIN/records-dump" "$FOLDER" "$mode") || e2e_fail "records-dump $mode"
    echo "$dump" >"$E2E_TMP/dump-$mode.txt"
    python3 - "$E2E_TMP/dump-$mode.txt" "$mode" "$CHAPTER" "$SECTION" "$strokes" "$misses" <<'PY' ||
import re, sys
path, mode, chapter, section, strokes, misses = sys.argv[1:]
text = open(path, encoding="utf-8").read()
folder = {"0": "Rome", "1": "Kana", "2": "Engl"}[mode]
def block(name):
    m = re.search(r"^file \S*" + re.escape(name) + r"\s.*?(?=^file |^# |\Z)", text, re.M | re.S)
    if not m:
        sys.exit(f"no file {name} in the dump")
    return m.group(0)
practice = block(f"{folder}/ChaptJ{chapter}.log")
slot = re.search(r"^\s*slot\s+0\s+seconds\s+(\S+)\s+misses\s+(\S+)", practice, re.M)
if not slot or float(slot.group(1)) <= 0 or int(slot.group(2)) != int(misses):
    sys.exit(f"practice table: {practice}")
last = block(f"{folder}/Last/{chapter}-{section}.log")
if not re.search(r"^\s*header\s+seconds\s+\S+\s+rank 1\s+misses " + misses + r"\s", last, re.M):
    sys.exit(f"last run header: {last}")
totals = block(f"{folder}/Past/Sogo.log")
if not re.search(r"\(chapter " + chapter + " section " + section + r"\).*runs 1\b", totals):
    sys.exit(f"history: {totals}")
if not re.search(r"^\s*strokes " + strokes + r"\s", last, re.M):
    sys.exit(f"last run without {strokes} strokes: {last}")
PY
        e2e_fail "records of mode $mode: $(cat "$E2E_TMP/dump-$mode.txt" | head -60)"
}
check_mode 0 "$RSTROKES" "$RMISSES"
check_mode 1 81 0
check_mode 2 144 0

# Settings kept at exit: English mode (field 38), section practice on section 1.
python3 - "$FOLDER/ComHK.hkz" "$SECTION" <<'PY' || e2e_fail "settings not saved at exit"
import sys
lines = open(sys.argv[1], "rb").read().decode("cp932").split("\r\n")
assert lines[37] == "2" and lines[38] == "#TRUE#" and lines[39] == sys.argv[2], lines[:40]
PY
# With xdotool's library loaded into the program (as an auto-typer would bring it) a finished
# run is not saved: the message box instead of the rank-in dialog, the files unchanged.
XDO=$(ldconfig -p 2>/dev/null | awk '/libxdo\.so\.3 /{print $NF; exit}')
if [ -n "$XDO" ]; then
    BEFORE=$("$BIN/records-dump" "$FOLDER" 2)
    LD_PRELOAD="$XDO" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
        "$EXE" >"$E2E_TMP/blocked.log" 2>&1 &
    PID=$!
    E2E_PIDS="$E2E_PIDS $PID"
    W=$(e2e_wait_window "英語入力" "$PID") || e2e_fail "blocked: no main window"
    xdotool windowfocus --sync "$W"
    xdotool key Return
    wait_for_go || e2e_fail "blocked: no GO!"
    # shellcheck disable=SC2086
    xdotool key --delay 15 $(python3 "$HERE/e2e_keys.py" english "$EKEYS")
    BOX=$(wait_dialog) || e2e_fail "blocked: no message"
    xdotool windowfocus --sync "$BOX"
    xdotool key Return
    wait_window_gone "$BOX" || e2e_fail "blocked: message stayed"
    kill -TERM "$PID"
    e2e_wait_gone "$PID" || e2e_fail "blocked: program did not end"
    [ "$("$BIN/records-dump" "$FOLDER" 2)" = "$BEFORE" ] || e2e_fail "blocked run changed the records"
fi

echo "e2e practice: ok (romaji $RSTROKES strokes with $REXTRAS extra keys and $RMISSES miss;" \
    "saving blocked under ${XDO:-no automation library})"
