#!/usr/bin/env python3
"""Checks the translation catalogues against the sources.

check_catalogues.py LUPDATE TRANSLATIONS_DIR CATALOGUE=SOURCES_LIST [CATALOGUE=SOURCES_LIST ...] -- LUPDATE_OPTIONS

Each catalogue's .ts files are first brought up to date with the sources in a temporary copy (so a
text added to the sources shows as unfinished, one taken out as vanished), then every entry must be
finished, neither obsolete nor vanished, translated, and keep the placeholders (%1 ... %99, %n) and
the number of accelerator marks (&) of its source text."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:n|L?[1-9][0-9]?)")


def accelerators(text):
    # "&&" is a literal ampersand in a menu text, not a mark.
    return text.replace("&&", "").count("&")


def problems_of(ts_path):
    found = []
    root = ET.parse(ts_path).getroot()
    if not root.get("language"):
        found.append("the catalogue names no language")
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            where = f"{os.path.basename(ts_path)}: [{name}] {source!r}"
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "obsolete", "vanished", "missing"):
                found.append(f"{where}: {kind}")
                continue
            if message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.iter("numerusform")]
            else:
                forms = [translation.text or ""]
            if not forms or any(not f.strip() for f in forms):
                found.append(f"{where}: empty translation")
                continue
            wanted = sorted(set(PLACEHOLDER.findall(source)))
            for form in forms:
                have = sorted(set(PLACEHOLDER.findall(form)))
                if have != wanted:
                    found.append(f"{where}: placeholders {have} instead of {wanted} in {form!r}")
                if accelerators(form) != accelerators(source):
                    found.append(f"{where}: {accelerators(form)} '&' instead of {accelerators(source)} in {form!r}")
    return found


def main(argv):
    split = argv.index("--") if "--" in argv else len(argv)
    lupdate, translations, *pairs = argv[1:split]
    options = argv[split + 1:]
    problems = []
    checked = 0
    with tempfile.TemporaryDirectory() as work:
        for pair in pairs:
            catalogue, sources = pair.split("=", 1)
            originals = sorted(glob.glob(os.path.join(translations, f"{catalogue}_*.ts")))
            if not originals:
                problems.append(f"no catalogue {catalogue}_*.ts in {translations}")
                continue
            copies = []
            for original in originals:
                copy = os.path.join(work, os.path.basename(original))
                shutil.copyfile(original, copy)
                copies.append(copy)
            run = subprocess.run([lupdate, *options, f"@{sources}", "-ts", *copies],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f"lupdate failed for {catalogue}: {run.stderr.strip()}")
                continue
            for copy in copies:
                checked += 1
                problems.extend(problems_of(copy))
    for problem in problems:
        print(problem)
    print(f"{checked} catalogues checked, {len(problems)} problems")
    return 1 if problems or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
