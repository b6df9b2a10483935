# Helpers for end-to-end tests under Xvfb. Source this file from bash.
#   e2e_start_xvfb        starts a private Xvfb with a Japanese (jp106) keyboard; sets DISPLAY
#   e2e_wait_window NAME [PID]
#                         waits (up to 60 s) for a visible window whose title matches NAME
#                         (of process PID when given); prints its id
#   e2e_wait_gone PID     waits (up to 60 s) for a process to end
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

e2e_wait_window() {
    local name="$1" i w
    local pid=()
    [ -n "${2:-}" ] && pid=(--pid "$2")
    for i in $(seq 1 600); do
        w=$(xdotool search --onlyvisible "${pid[@]}" --name "$name" 2>/dev/null | head -n 1)
        if [ -n "$w" ]; then echo "$w"; return 0; fi
        sleep 0.1
    done
    return 1
}

e2e_wait_gone() {
    local pid="$1" i
    for i in $(seq 1 600); do
        if ! kill -0 "$pid" 2>/dev/null; then return 0; fi
        sleep 0.1
    done
    return 1
}
