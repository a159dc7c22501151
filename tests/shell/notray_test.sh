#!/usr/bin/env bash
# The real program on a desktop without a system tray: Xvfb and openbox on a private D-Bus session
# with a stand-in notification service. Checks that the start at log-on shows no window and sends
# exactly one notification, that starting the program again shows the window, that closing it leaves
# the program running, that a tray started later gets the icon, an X11 tray and a StatusNotifierItem
# tray alike, and that 'exit' ends the program.
#
#   notray_test.sh PROGRAM NOTIFICATION_SERVER STATUS_NOTIFIER_WATCHER
set -euo pipefail
program=$1
server=$2
watcher=$3

source "$(dirname "$0")/../support/desktoptest.sh" "$@"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE
export ORVIASCAPE_DESKTOP=file LANGUAGE=en LC_ALL=C.UTF-8
start_xvfb "$work" 1024x768 || fail "Xvfb did not start"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for_ready_or_gone $! xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"

notes=$work/notifications
: >"$notes"
coproc standin { exec "$server" "$notes"; }
pids+=($standin_PID)
read -r ready <&"${standin[0]}" && [[ $ready == ready ]] || fail "the notification stand-in did not start"

"$program" list >/dev/null
visible() { xdotool search --onlyvisible --name '^Orviascape$'; }

# Started at log-on without a tray: no window, one notification.
"$program" /startup >"$work/app.log" 2>&1 &
app=$!
pids+=($app)
wait_for test -s "$notes" || fail "no notification came"
sleep 2
kill -0 "$app" || fail "the program ended: $(cat "$work/app.log")"
visible >/dev/null && fail "a window showed at the start at log-on"
[[ $(wc -l <"$notes") -eq 1 ]] || fail "not exactly one notification: $(cat "$notes")"
IFS='|' read -r application icon summary body <"$notes"
[[ $application == Orviascape && $icon == orviascape && $summary == Orviascape ]] ||
    fail "the notification names '$application', '$icon', '$summary'"
[[ $body == *"runs in the background and changes your desktop wallpaper"* ]] || fail "notification body: $body"

# Started again: the running copy shows its window, and the second start ends.
"$program" || fail "the second start failed"
wait_for visible || fail "starting again did not show the window"
window=$(visible | head -n1)

# Closing the window leaves the program running in the background.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait_for bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "closing did not hide the window"
sleep 0.5
kill -0 "$app" || fail "closing ended the program"
[[ $(wc -l <"$notes") -eq 1 ]] || fail "more notifications came: $(cat "$notes")"

# An X11 tray that comes later gets the icon.
trayer --edge bottom --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
pids+=($!)
wait_for_ready_or_gone $! xdotool search --class trayer || fail "trayer did not start"
tray=$(xdotool search --class trayer | head -n1)
embedded() { xwininfo -children -id "$tray" | grep -Eq '^ +[1-9][0-9]* child'; }
wait_for embedded || fail "the tray icon did not come to the tray started later"

"$program" exit || fail "exit failed"
wait_for bash -c "! kill -0 $app" || fail "the program did not end"
kill "${pids[-1]}"
wait_for bash -c "! xdotool search --class trayer" || fail "trayer did not end"

# A StatusNotifierItem tray (GNOME's AppIndicator extension, a Wayland panel) that comes later gets
# the icon too, although the program asked for a tray at its start and found none.
"$program" /startup >"$work/app.log" 2>&1 &
app=$!
pids+=($app)
wait_for bash -c "[[ \$(wc -l <'$notes') -eq 2 ]]" || fail "no notification came at the second start"
items=$work/items
: >"$items"
coproc tray { exec "$watcher" "$items"; }
pids+=($tray_PID)
read -r ready <&"${tray[0]}" && [[ $ready == ready ]] || fail "the StatusNotifierWatcher stand-in did not start"
wait_for grep -qx "item $app" "$items" ||
    fail "the tray icon did not register with the StatusNotifierItem tray: $(cat "$items")"
"$program" exit || fail "exit failed"
wait_for bash -c "! kill -0 $app" || fail "the program did not end"
echo "no tray: all checks passed"
