# Sourced by the tests and benchmarks that drive the real program in a desktop of its own, first:
# runs the calling script again on a private D-Bus session (once), then gives it a temporary folder
# $work, the array pids whose processes end on exit (and the folder with them), fail, and the
# functions of privatedesktop.sh.
#
#   source .../desktoptest.sh "$@"

if [[ -z ${ORVIASCAPE_SESSION_INNER:-} ]]; then
    export ORVIASCAPE_SESSION_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
end_desktop_test() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap end_desktop_test EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/privatedesktop.sh"
