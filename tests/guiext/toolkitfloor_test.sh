#!/usr/bin/env bash
# The toolkit (guiext/) stands below the panes, the settings dialog, the shell and the plug-in: none
# of its files includes a header of theirs, and none of its sources is compiled with their folders
# on the include path (read from the build's compile_commands.json).
#
#   toolkitfloor_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source=$(realpath "$1")
build=$(realpath "$2")
above=(panes settings shell plugin)
status=0

for file in "$source"/guiext/*.h "$source"/guiext/*.cpp; do
    while read -r header; do
        for folder in "${above[@]}"; do
            if [[ -e $source/$folder/$header ]]; then
                echo "guiext/${file##*/} includes $folder/$header"
                status=1
            fi
        done
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done

python3 - "$source" "$build/compile_commands.json" "${above[@]}" <<'PY' || status=1
import json, os, shlex, sys
source, commands, above = sys.argv[1], sys.argv[2], sys.argv[3:]
forbidden = {os.path.join(source, folder) for folder in above}
found = False
failed = False
for entry in json.load(open(commands)):
    if os.path.dirname(os.path.realpath(entry["file"])) != os.path.join(source, "guiext"):
        continue
    # The toolkit's own library only: the plug-in, which links no target of ours, compiles two of
    # the toolkit's drawing files into itself with its own folders (the includes above hold there too).
    if "orviascape_guiext.dir" not in entry.get("output", entry.get("command", "")):
        continue
    found = True
    words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    for i, word in enumerate(words):
        folder = words[i + 1] if word in ("-I", "-isystem") and i + 1 < len(words) else \
            word[2:] if word.startswith("-I") else None
        if folder and os.path.realpath(os.path.join(entry["directory"], folder)) in forbidden:
            print(f"{os.path.basename(entry['file'])} is compiled with {folder} on the include path")
            failed = True
if not found:
    print("no toolkit source in the compile commands")
    failed = True
sys.exit(1 if failed else 0)
PY
exit $status
