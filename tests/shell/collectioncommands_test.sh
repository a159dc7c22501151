#!/usr/bin/env bash
# exclude, trash, add, remove and categories end to end with the real program: first alone, then
# through a running copy in a desktop of its own (Xvfb, openbox, trayer, a private D-Bus session),
# with HOME and the XDG folders in a temporary folder (the trash too) and the "file" desktop backend.
#
#   collectioncommands_test.sh PROGRAM
set -euo pipefail
program=$1

source "$(dirname "$0")/../support/desktoptest.sh" "$@"
start_private_desktop "$work" 800x600 || fail "the private desktop did not start"
export ORVIASCAPE_DESKTOP=file

pictures=$HOME/pictures
profile=$XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/Default
settings=$XDG_CONFIG_HOME/Tellbrook/Orviascape.conf
trash=$XDG_DATA_HOME/Trash

# A fresh collection and pictures: a, b and c in a folder, d in its subfolder, single.png beside it,
# and a text file; changes go in ascending order.
prepare() {
    rm -rf "$pictures" "$profile" "$trash" "$HOME/single.png"
    mkdir -p "$pictures/sub" "$(dirname "$settings")"
    for name in a b c sub/d; do convert -size 32x24 xc:'#2a6fdb' "$pictures/$name.png"; done
    convert -size 24x32 xc:'#db6f2a' "$HOME/single.png"
    echo "not a picture" >"$pictures/notes.txt"
    printf '[IntScheduleSequences]\nWallpaperSequence=2\nWallpaperRotation=1\n' >"$settings"
    "$program" list >/dev/null
}

# expect_run EXIT OUT ERR COMMAND...: runs the program with COMMAND, standard input not a terminal,
# and compares its exit status, standard output and standard error.
expect_run() {
    local exit=$1 out=$2 err=$3 got=0
    shift 3
    "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || got=$?
    [[ $got -eq $exit ]] || fail "$*: exit $got, not $exit: $(cat "$work/err")"
    [[ $(cat "$work/out") == "$out" ]] || fail "$*: printed '$(cat "$work/out")', not '$out'"
    [[ $(cat "$work/err") == "$err" ]] || fail "$*: said '$(cat "$work/err")', not '$err'"
}

# run_checks MODE SIZE...: the checks; SIZE is what commands that show a wallpaper are given.
run_checks() {
    local mode=$1 tab=$'\t'
    local sized=("${@:2}")
    # The categories, as list prints them.
    expect_run 0 "$("$program" list | grep '^category' | cut -f2-)" "" categories
    [[ $("$program" categories | cut -f1) == $'\nDefault' ]] || fail "$mode: categories names"

    # Relative paths are the working folder's; what cannot be added is named, the rest added.
    cd "$HOME"
    expect_run 1 "Folder${tab}Default${tab}$pictures
File${tab}Default${tab}$HOME/single.png" "orviascape add: $HOME/gone.png: no such file or folder; not added.
orviascape add: $pictures/notes.txt is not a picture of a known format (BMP, JPEG, GIF or PNG); not added." \
        add pictures/ gone.png ./pictures/notes.txt single.png --category default
    expect_run 0 "" "orviascape add: $pictures is in the category Default already." add "$pictures"
    expect_run 1 "" "orviascape add: there is no category 'Sea' to hold wallpapers; 'orviascape categories' lists them." \
        add --category Sea single.png
    expect_run 2 "" "orviascape add: missing PATH. Try 'orviascape add --help'." add --category Default
    [[ $("$program" list | grep -c '^wallpaper') -eq 2 ]] || fail "$mode: add filed other records"
    cd /

    expect_run 0 "$pictures/a.png" "" change "${sized[@]}"
    # A picture of a folder goes on the profile's list, and the next one shows.
    expect_run 0 "$pictures/b.png" "" exclude "${sized[@]}"
    grep -qxF "$pictures/a.png" "$profile/ExcludedPictures.txt" || fail "$mode: a is not on the list"
    expect_run 0 "Default${tab}$pictures/b.png
Default${tab}$pictures/c.png
Default${tab}$pictures/sub/d.png
Default${tab}$HOME/single.png" "" candidates
    for name in pictures/c pictures/sub/d single; do expect_run 0 "$HOME/$name.png" "" change "${sized[@]}"; done
    # A picture of a record of its own leaves the collection instead.
    expect_run 0 "$pictures/b.png" "" exclude "${sized[@]}"
    [[ $("$program" list | grep -c "single.png") -eq 0 ]] || fail "$mode: the file record stayed"
    grep -qF single "$profile/ExcludedPictures.txt" && fail "$mode: the file record was listed"

    # Without a terminal to ask on, nothing happens without --yes.
    expect_run 2 "" "orviascape trash: there is no terminal to ask on; give --yes to move the wallpaper to the trash without asking." \
        trash "${sized[@]}"
    [[ -f $pictures/b.png ]] || fail "$mode: trash without --yes moved the picture"
    expect_run 0 "$pictures/c.png" "" trash --yes "${sized[@]}"
    [[ ! -e $pictures/b.png && -f $trash/files/b.png ]] || fail "$mode: b is not in the trash"
    grep -qxF "Path=$pictures/b.png" "$trash/info/b.png.trashinfo" || fail "$mode: trashinfo: $(cat "$trash/info/b.png.trashinfo")"
    grep -q '^DeletionDate=' "$trash/info/b.png.trashinfo" || fail "$mode: trashinfo has no date"
    expect_run 0 "Default${tab}$pictures/c.png" "" current

    expect_run 1 "Folder${tab}Default${tab}$pictures" "orviascape remove: $HOME/nothing.png is in no record of the collection." \
        remove "$pictures" "$HOME/nothing.png"
    [[ $("$program" list | grep -c '^wallpaper') -eq 0 ]] || fail "$mode: remove left records"
    expect_run 1 "" "orviascape change: Your wallpaper list is empty.
Select the menu 'Tools | Manage Wallpapers' to start building your list." change "${sized[@]}"
}

prepare
run_checks alone --size 40x30

prepare
"$program" >>"$work/app.log" 2>&1 &
app=$!
pids+=($app)
wait_for xdotool search --onlyvisible --name '^Orviascape$' || fail "the window did not show"
# Without a display and a size no command could show a wallpaper alone: these went to the running copy.
(unset DISPLAY && run_checks "running copy")
[[ $(xdotool search --onlyvisible --name '^Orviascape$' | wc -l) -eq 1 ]] || fail "a message box came up"
"$program" exit || fail "exit failed"
wait_for bash -c "! kill -0 $app" || fail "the program did not end"
echo "collection commands: all checks passed"
