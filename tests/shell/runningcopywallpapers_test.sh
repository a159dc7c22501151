#!/usr/bin/env bash
# "previous", "current" and the shuffled "change" end to end through a running copy of the real
# program in a desktop of its own (Xvfb, openbox, trayer, a private D-Bus session), with HOME and the
# XDG folders in a temporary folder and the "file" desktop backend.
#
#   runningcopywallpapers_test.sh PROGRAM
set -euo pipefail
program=$1

source "$(dirname "$0")/../support/desktoptest.sh" "$@"
start_private_desktop "$work" 800x600 || fail "the private desktop did not start"
export ORVIASCAPE_DESKTOP=file

# Seven pictures in one folder, filed under Default.
"$program" list >/dev/null
mkdir "$HOME/pictures"
for name in a b c d e f g; do convert -size 32x24 xc:'#2a6fdb' "$HOME/pictures/$name.png"; done
profile=$XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/Default
cat >"$profile/Wallpapers.dat" <<DATA
<FileInfo>
	<Version>1.0</Version>
</FileInfo>
<Wallpapers>
	<Wallpaper>
		<Type>Folder</Type>
		<Category>Default</Category>
		<Path>$HOME/pictures</Path>
	</Wallpaper>
</Wallpapers>
DATA
settings=$XDG_CONFIG_HOME/Tellbrook/Orviascape.conf
mkdir -p "$(dirname "$settings")"

start_program() {
    "$program" >>"$work/app.log" 2>&1 &
    app=$!
    pids+=($app)
    wait_for xdotool search --onlyvisible --name '^Orviascape$' || fail "the window did not show"
}
stop_program() {
    "$program" exit || fail "exit failed"
    wait_for bash -c "! kill -0 $app" || fail "the program did not end"
}

# Ascending: three changes, then back twice, and no further.
printf '[IntScheduleSequences]\nWallpaperSequence=2\nWallpaperRotation=1\n' >"$settings"
start_program
"$program" previous 2>"$work/err" && fail "previous with an empty history succeeded"
[[ $(cat "$work/err") == "orviascape previous: There is no previous wallpaper." ]] || fail "empty history: $(cat "$work/err")"
for name in a b c; do
    out=$("$program" change) || fail "remote change failed"
    [[ $out == "$HOME/pictures/$name.png" ]] || fail "change printed '$out', not $name"
done
[[ $("$program" current) == "Default	$HOME/pictures/c.png" ]] || fail "current after the changes"
for name in b a; do
    out=$("$program" previous) || fail "remote previous failed"
    [[ $out == "$HOME/pictures/$name.png" ]] || fail "previous printed '$out', not $name"
    [[ $("$program" current) == "Default	$HOME/pictures/$name.png" ]] || fail "current after previous"
done
"$program" previous 2>"$work/err" && fail "previous beyond the oldest succeeded"
[[ $(cat "$work/err") == "orviascape previous: There is no previous wallpaper." ]] || fail "oldest: $(cat "$work/err")"
out=$("$program" change) || fail "change after previous failed"
[[ $out == "$HOME/pictures/b.png" ]] || fail "the change after previous printed '$out'"
[[ $(xdotool search --onlyvisible --name '^Orviascape$' | wc -l) -eq 1 ]] || fail "a message box came up"
stop_program

# Alone, the history the running copy kept goes on.
out=$("$program" previous --size 40x30) || fail "previous alone failed"
[[ $out == "$HOME/pictures/a.png" ]] || fail "previous alone printed '$out'"

# Shuffled: fourteen changes through the running copy and two alone show each picture twice, once
# in each run of seven.
sed -i 's/^WallpaperSequence=2$/WallpaperSequence=4/' "$settings"
start_program
shown=()
for i in $(seq 10); do shown+=("$("$program" change)") || fail "shuffled change $i failed"; done
stop_program
for i in 11 12; do shown+=("$("$program" change --size 40x30)") || fail "shuffled change $i failed"; done
start_program
for i in 13 14; do shown+=("$("$program" change)") || fail "shuffled change $i failed"; done
stop_program
for start in 0 7; do
    distinct=$(printf '%s\n' "${shown[@]:start:7}" | sort -u | wc -l)
    [[ $distinct -eq 7 ]] || fail "the run from change $((start + 1)) showed $distinct pictures: ${shown[*]}"
done
[[ ${shown[6]} != "${shown[7]}" ]] || fail "a new deck started with the picture just shown"
echo "running copy wallpapers: all checks passed"
