# Sourced by the scripts that drive the real program as a user would (the desktop session test, the
# application benchmark): a home of its own and an X desktop of its own, with a window manager and
# a system tray. The caller runs on a private D-Bus session and declares the array pids, whose
# processes it ends on exit.

# Waits up to 60 s for a command to succeed.
wait_for() {
    for _ in $(seq 1200); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    return 1
}

# start_xvfb WORK SIZE: Xvfb of SIZE (WxH) on a display of its own; DISPLAY points at it. The
# numbers are drawn from 100 to 899, away from :0 and the low numbers that real desktops and other
# servers choosing the first free display take. A number already held makes Xvfb end at once, and
# the next one is tried. -noreset keeps the server as it is between clients.
start_xvfb() {
    local work=$1 size=$2 number server
    for _ in $(seq 20); do
        number=$((100 + RANDOM % 800))
        : >"$work/display"
        exec 3>"$work/display"
        Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
        server=$!
        exec 3>&-
        if wait_for_ready_or_gone "$server" test -s "$work/display"; then
            pids+=("$server")
            export DISPLAY=:$number
            return 0
        fi
        kill "$server" 2>/dev/null || true
    done
    return 1
}

# wait_for_ready_or_gone PID COMMAND...: waits up to 60 s for COMMAND to succeed while process PID
# runs; fails at once when PID ends.
wait_for_ready_or_gone() {
    local pid=$1
    shift
    for _ in $(seq 1200); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# start_private_desktop WORK SIZE: HOME, the XDG folders and a private runtime folder under WORK;
# Xvfb of SIZE (WxH) on a display of its own, openbox and a trayer tray on it; DISPLAY points at it.
# Returns 1, with the reason on stderr, when a part does not start.
start_private_desktop() {
    local work=$1 size=$2
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE

    start_xvfb "$work" "$size" || { echo "Xvfb did not start on any display tried" >&2; return 1; }
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for_ready_or_gone $! xprop -root _NET_SUPPORTING_WM_CHECK ||
        { part_failed openbox "$work/openbox.log"; return 1; }
    # The tray starts once the window manager runs, so that it is not racing the manager's start-up.
    trayer --edge bottom --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
    pids+=($!)
    wait_for_ready_or_gone $! xdotool search --class trayer || { part_failed trayer "$work/trayer.log"; return 1; }
}

# part_failed NAME LOG: says on stderr that NAME did not start, whether the X server still answers,
# and what NAME printed.
part_failed() {
    local state="the X server on $DISPLAY no longer answers"
    xdpyinfo >/dev/null 2>&1 && state="the X server on $DISPLAY answers"
    echo "$1 did not start ($state): $(cat "$2")" >&2
}
