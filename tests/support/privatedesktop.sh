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

# start_private_desktop WORK SIZE: HOME, the XDG folders and a private runtime folder under WORK;
# Xvfb of SIZE (WxH) on a free display, openbox and a trayer tray on it; DISPLAY points at it.
# Returns 1, with the reason on stderr, when a part does not start.
start_private_desktop() {
    local work=$1 size=$2
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE

    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    exec 3>&-
    wait_for test -s "$work/display" || { echo "Xvfb did not start" >&2; return 1; }
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
    openbox >/dev/null 2>&1 &
    pids+=($!)
    wait_for xprop -root _NET_SUPPORTING_WM_CHECK || { echo "openbox did not start" >&2; return 1; }
    # The tray starts once the window manager runs, so that it is not racing the manager's start-up.
    trayer --edge bottom --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
    pids+=($!)
    wait_for xdotool search --class trayer ||
        { echo "trayer did not start: $(cat "$work/trayer.log")" >&2; return 1; }
}
