#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a distribution would: lintian
# without errors, valid AppStream metadata and desktop entries, a manual page with every command,
# and the unpacked program running in a home of its own. Also checks the bash completion: it offers
# every command the program lists and a profile the test creates. Nothing is installed.
#
#   package_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

grep -q '^CMAKE_INSTALL_PREFIX:PATH=/usr$' "$build/CMakeCache.txt" ||
    fail "the package is built from a folder configured with -DCMAKE_INSTALL_PREFIX=/usr"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/orviascape_*.deb)

lintian --fail-on error "$deb" 2>&1 | grep -v 'root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"
appstreamcli validate --no-net "$source/resources/com.tellbrook.Orviascape.metainfo.xml" >/dev/null ||
    fail "the AppStream metadata is not valid"
desktop-file-validate "$source/resources/orviascape.desktop" "$source/resources/orviascape-autostart.desktop" ||
    fail "a desktop entry is not valid"

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/orviascape usr/share/applications/orviascape.desktop etc/xdg/autostart/orviascape.desktop \
    usr/share/metainfo/com.tellbrook.Orviascape.metainfo.xml usr/share/man/man1/orviascape.1.gz \
    usr/share/bash-completion/completions/orviascape usr/share/orviascape/OrviascapeHelp.html \
    usr/share/icons/hicolor/scalable/apps/orviascape.svg; do
    [[ -f $root/$file ]] || fail "the package lacks /$file"
done
# What Qt loads at run time, which no link shows: the SVG icon engine and the Wayland platform.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6svg6 qt6-wayland; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
# The Wayland compositors' wallpaper programs are suggested, never required.
[[ $(dpkg-deb -f "$deb" Suggests) == "swaybg, hyprpaper" ]] || fail "suggests: $(dpkg-deb -f "$deb" Suggests)"
grep -q swaybg <<<"$depends" && fail "the package depends on swaybg"
compgen -G "$root/usr/lib/*/orviascape/libNuvora.so" >/dev/null || fail "the package lacks the Nuvora plug-in"
grep -q '^Exec=orviascape /startup$' "$root/etc/xdg/autostart/orviascape.desktop" || fail "autostart without /startup"
grep -q '^TryExec=orviascape$' "$root/etc/xdg/autostart/orviascape.desktop" || fail "autostart without TryExec"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
program=$root/usr/bin/orviascape
[[ $("$program" --version) == "Orviascape 1.21" ]] || fail "--version of the unpacked program"
"$program" list >/dev/null || fail "list with the unpacked program"

# The commands the program lists in its help.
mapfile -t commands < <("$program" --help | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z]*\).*/\1/p')
((${#commands[@]} >= 10)) || fail "only ${#commands[@]} commands found in --help"

page=$(zcat "$root/usr/share/man/man1/orviascape.1.gz")
for command in "${commands[@]}"; do
    grep -q "^\.SS $command\b" <<<"$page" || fail "the manual page lacks the command $command"
done
for section in 'EXIT STATUS' ENVIRONMENT FILES; do
    grep -q "^\.SH $section" <<<"$page" || fail "the manual page lacks $section"
done
grep -q 'ORVIASCAPE_DESKTOP' <<<"$page" || fail "the manual page lacks ORVIASCAPE_DESKTOP"

# Completion, as bash-completion loads it.
mkdir -p "$XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/Summer Time"
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _orviascape
    printf '%s\n' "${COMPREPLY[@]}"
}
source /usr/share/bash-completion/bash_completion
source "$root/usr/share/bash-completion/completions/orviascape"
PATH=$root/usr/bin:$PATH
offered=$(complete_line orviascape "")
for command in "${commands[@]}"; do
    grep -qx "$command" <<<"$offered" || fail "completion does not offer $command"
done
[[ $(complete_line orviascape profile Sum) == 'Summer\ Time' ]] || fail "completion of a profile name"
[[ $(complete_line orviascape compose --position c) == center ]] || fail "completion of --position"
[[ $(complete_line orviascape add --category Def) == Default ]] || fail "completion of a category name"
[[ $(complete_line orviascape trash --y) == --yes ]] || fail "completion of trash --yes"
[[ $(complete_line orviascape source add b) == bing ]] || fail "completion of a source's kind"
orviascape source add bing --name 'Daily Pics' >/dev/null || fail "source add"
[[ $(complete_line orviascape source fetch Dai) == 'Daily\ Pics' ]] || fail "completion of a source name"
echo "package: all checks passed"
