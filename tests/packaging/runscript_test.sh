#!/usr/bin/env bash
# The run command builds what the program loads at run time, not only the program: scripts/run.sh is
# run against a fresh build folder with its build step replaced by a listing of the commands the
# default target takes (ninja -t commands: a dry run would stop at re-checking the globbed source
# lists); they must make the program and the Nuvora plug-in beside it, and the help page must lie there too.
#
#   runscript_test.sh SOURCE_FOLDER
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# cmake as the script calls it, except that a build only lists its commands.
real_cmake=$(command -v cmake)
mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<STUB
#!/usr/bin/env bash
if [[ \${1:-} == --build ]]; then
    folder=\$2
    shift 2
    targets=()
    while [[ \$# -gt 0 ]]; do
        [[ \$1 == --target ]] && { targets+=("\$2"); shift; }
        shift
    done
    exec ninja -C "\$folder" -t commands "\${targets[@]}" >"$work/steps.log"
fi
exec "$real_cmake" "\$@"
STUB
chmod +x "$work/bin/cmake"

# The program does not exist after the listing, so the script's last step fails: only the steps count.
PATH=$work/bin:$PATH ORVIASCAPE_RUN_BUILD=$work/build "$source/scripts/run.sh" --version >"$work/run.log" 2>&1 || true
[[ -s $work/steps.log ]] || fail "run.sh did not build: $(cat "$work/run.log")"
for output in shell/orviascape shell/libNuvora.so; do
    grep -q -- "$output\b" "$work/steps.log" || fail "run.sh does not make $output"
done
[[ -f $work/build/shell/OrviascapeHelp.html ]] || fail "the help page is not beside the program"
echo "run.sh makes the program, the plug-in and the help page"
