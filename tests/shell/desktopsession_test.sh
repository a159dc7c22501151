#!/usr/bin/env bash
# Drives the real program in a desktop of its own, as a user would: Xvfb, the openbox window manager
# and a trayer system tray on a private D-Bus session, with HOME and the XDG folders in a temporary
# folder. Checks that the tray icon is embedded, that a second start hands over and ends, that a
# remote 'change', 'refresh' and 'profile' are carried out by the running copy (the change onto the
# root window), that closing hides the window and 'show' brings it back, and that 'exit' ends the
# program with its layout saved.
#
#   desktopsession_test.sh PROGRAM [SCREENSHOT_FOLDER]
set -euo pipefail
program=$1
shots=${2:-}

source "$(dirname "$0")/../support/desktoptest.sh" "$@"
start_private_desktop "$work" 1024x768 || fail "the private desktop did not start"
export ORVIASCAPE_DESKTOP=x11
tray=$(xdotool search --class trayer | head -n1)

# A collection of one picture, and an empty profile "Summer".
"$program" list >/dev/null
profile=$XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/Default
mkdir "$XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/Summer"
convert -size 64x48 xc:'#2a6fdb' "$HOME/sea.png"
cat >"$profile/Wallpapers.dat" <<DATA
<FileInfo>
	<Version>1.0</Version>
</FileInfo>
<Wallpapers>
	<Wallpaper>
		<Type>File</Type>
		<Category>Default</Category>
		<Path>$HOME/sea.png</Path>
	</Wallpaper>
</Wallpapers>
DATA

"$program" >"$work/app.log" 2>&1 &
app=$!
pids+=($app)
wait_for xdotool search --onlyvisible --name '^Orviascape$' || fail "the window did not show"
window=$(xdotool search --onlyvisible --name '^Orviascape$' | head -n1)

# The tray icon is embedded in the tray: trayer's window holds a child window.
embedded() { xwininfo -children -id "$tray" | grep -Eq '^ +[1-9][0-9]* child'; }
wait_for embedded || fail "the tray icon was not embedded in the tray"
[[ -n $shots ]] && import -window root "$shots/window.png"

# A second start hands over to the running copy and ends.
"$program" || fail "a second start did not end with status 0"
kill -0 "$app" || fail "the running copy ended"

# A change asked for on the command line is carried out by the running copy onto the root window.
xprop -root _XROOTPMAP_ID | grep -q 'not found' || fail "the root window had a wallpaper before the change"
out=$(ORVIASCAPE_DESKTOP=file "$program" change) || fail "remote change failed"
[[ $out == "$HOME/sea.png" ]] || fail "remote change printed '$out'"
xprop -root _XROOTPMAP_ID | grep -q 'pixmap id' || fail "the running copy did not set the root window"

out=$("$program" refresh) || fail "remote refresh failed"
[[ $out == "$HOME/sea.png" ]] || fail "remote refresh printed '$out'"

# Profile switches go to the running copy too; a change in an empty profile tells the command line,
# and no message box comes up in the running copy.
"$program" profile Nope 2>"$work/err" && fail "switching to a missing profile succeeded"
grep -q "there is no profile 'Nope'" "$work/err" || fail "missing profile: $(cat "$work/err")"
"$program" profile summer || fail "remote profile switch failed"
grep -q '^CurrentUserProfile=Summer$' "$XDG_CONFIG_HOME/Tellbrook/Orviascape.conf" || fail "the profile was not stored"
"$program" change 2>"$work/err" && fail "a change in an empty profile succeeded"
grep -q '^orviascape change: Your wallpaper list is empty.$' "$work/err" || fail "empty list: $(cat "$work/err")"
sleep 0.5
[[ $(xdotool search --onlyvisible --name '^Orviascape$' | wc -l) -eq 1 ]] || fail "a message box came up"
"$program" profile Default || fail "switching back failed"

# Closing the window hides it in the tray; 'show' brings it back.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
mapped() { xwininfo -id "$window" | grep -q 'IsViewable'; }
wait_for bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "closing did not hide the window"
kill -0 "$app" || fail "closing ended the program"
"$program" show || fail "show failed"
wait_for mapped || fail "show did not bring the window back"

# 'exit' ends the program and saves its layout.
"$program" exit || fail "exit failed"
wait_for bash -c "! kill -0 $app" || fail "the program did not end"
grep -q '^\[CommandBars\]' "$XDG_CONFIG_HOME/Tellbrook/Orviascape.conf" || fail "the layout was not saved"
grep -q '^\[NormalLayout\]' "$XDG_CONFIG_HOME/Tellbrook/Orviascape.conf" || fail "the window geometry was not saved"
"$program" exit 2>/dev/null && fail "exit without a running copy succeeded"
echo "desktop session: all checks passed"
