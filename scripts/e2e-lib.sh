# Helpers for end-to-end tests under Xvfb. Source this file from bash.
#   e2e_start_xvfb        starts a private Xvfb with a Japanese (jp106) keyboard; sets DISPLAY
#   e2e_wait_until CMD [ARGS...]
#                         runs CMD every 0.1 s, up to 60 s, until it succeeds; prints the output
#                         of that run
#   e2e_wait_window NAME [PID]
#                         waits (up to 60 s) for a visible window whose title matches NAME
#                         (of process PID when given); prints its id
#   e2e_wait_gone PID     waits (up to 60 s) for a process to end
#   e2e_wait_go PROBE W   waits (up to 60 s) until window W shows " GO!" in red (PROBE is the
#                         e2e-screen-probe program)
#   e2e_wait_dialog PID W waits (up to 60 s) for a visible window of process PID other than W;
#                         prints its id
#   e2e_wait_closed PID W waits (up to 60 s) until window W of process PID is no longer visible
#   e2e_write_settings FILE MODE CHAPTER SECTION
#                         writes a settings file that starts on section practice of SECTION of
#                         CHAPTER in MODE (0 romaji, 1 kana, 2 English) with the countdown off;
#                         SECTION "-" starts on the whole chapter
#   e2e_cleanup           stops what was started (installed as an EXIT trap)

E2E_PIDS=""
E2E_TMP=""

e2e_cleanup() {
    for p in $E2E_PIDS; do kill "$p" 2>/dev/null || true; done
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_start_xvfb() {
    E2E_TMP=$(mktemp -d)
    local fifo="$E2E_TMP/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS="$E2E_PIDS $!"
    local num
    read -r num <"$fifo" || e2e_fail "Xvfb did not start"
    export DISPLAY=":$num"
    unset QT_QPA_PLATFORM
    setxkbmap -display "$DISPLAY" -model jp106 -layout jp || e2e_fail "setxkbmap"
}

e2e_wait_until() {
    local i out
    for i in $(seq 1 600); do
        if out=$("$@"); then
            [ -n "$out" ] && echo "$out"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

e2e_write_settings() {
    python3 - "$@" <<'PY'
import sys
path, mode, chapter, section = sys.argv[1:5]
practice = "#FALSE#" if section == "-" else "#TRUE#"
section = "0" if section == "-" else section
f = [chapter, "0", "0", "0", "#FALSE#", "#FALSE#", "#FALSE#", '""']
f += ["0"] * 12 + ["0"] * 3 + ["#FALSE#"] * 3 + ["25"] + ["0"] * 4
f += ["3", "#FALSE#", "#TRUE#", "#FALSE#", "#FALSE#", "#FALSE#", mode, practice, section]
f += ["0", '""'] * 200
assert len(f) == 440
open(path, "wb").write("".join(x + "\r\n" for x in f).encode("cp932"))
PY
}

# " GO!" in red on window $2 (by the screen probe $1).
e2e_go_shown() {
    local n
    n=$("$1" count "$2" ff0000 2>/dev/null || echo 0)
    [ "${n:-0}" -gt 20 ]
}

e2e_wait_go() {
    e2e_wait_until e2e_go_shown "$1" "$2"
}

# A visible window of process $1 other than window $2: its id; fails when none.
e2e_other_window() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -vx "$2" | head -n 1 | grep .
}

e2e_wait_dialog() {
    e2e_wait_until e2e_other_window "$1" "$2"
}

e2e_window_closed() {
    ! xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -qx "$2"
}

e2e_wait_closed() {
    e2e_wait_until e2e_window_closed "$1" "$2"
}

# The first visible window whose title matches $1 (of process $2 when given: both must hold);
# fails when none.
e2e_find_window() {
    local pid=()
    [ -n "${2:-}" ] && pid=(--all --pid "$2")
    xdotool search --onlyvisible "${pid[@]}" --name "$1" 2>/dev/null | head -n 1 | grep .
}

e2e_wait_window() {
    e2e_wait_until e2e_find_window "$@"
}

e2e_not_running() {
    ! kill -0 "$1" 2>/dev/null
}

e2e_wait_gone() {
    e2e_wait_until e2e_not_running "$1"
}
