#!/usr/bin/env bash
# Measures the running application as a user meets it, in a private X desktop this script starts
# itself: a private D-Bus session (dbus-run-session), Xvfb on a display of its own, the openbox window
# manager and a trayer system tray, with HOME and the XDG folders in a temporary folder and
# ORVIASCAPE_DESKTOP=file, so neither the real settings nor the real desktop are touched. The data
# folder starts empty; the program creates it on the first start, which is timed apart.
#
# Figures (median, min and max over RUNS runs), each beside the target it is compared with; nothing
# is asserted, this is run by hand:
#   start to shown window  from just before the exec of `orviascape` to the X events of its main window
#                          ("Orviascape"), timestamped as they arrive by orviascape_windowprobe (a
#                          watcher connected to the display before the exec, so no polling latency):
#                          managed (openbox lists it in _NET_CLIENT_LIST), mapped (MapNotify of the
#                          window itself) and first drawn (first DAMAGE report on it).
#                          With --records N the collection holds N file records (hard links of one
#                          photograph), as a large library added picture by picture would.
#   start-up CPU           CPU time the program used from its exec to 3 s after the map (all threads,
#                          its CPU-time clock): the work of starting, which other load on the machine
#                          does not change, unlike the wall times.
#   exit                   from `orviascape exit` to the end of the running copy.
#   idle memory            3 s after the window was mapped: VmRSS (and its anonymous, file and shared
#                          memory parts) from /proc/PID/status, Pss from /proc/PID/smaps_rollup (Pss
#                          splits each page among all processes mapping it, so other Qt programs
#                          running on the machine, even outside the private desktop, lower it).
#                          Beside it, the same of the smallest Qt program with a window
#                          (orviascape_trivialwindow) on the same desktop: the floor, with the target
#                          40 MiB above it.
#   idle memory after a change  the same, 3 s after `orviascape change` (carried out by the running
#                          copy) composed a 2400x1600 photograph for the 1920x1080 screen: what the
#                          program keeps while it idles between changes.
#   second start           wall time of `orviascape` while a copy runs (it asks that copy to show its
#                          window and ends with status 0).
#   idle CPU               over IDLE seconds with the window shown and nothing happening: utime+stime
#                          from /proc/PID/stat (clock ticks, shown in ms), the exact CPU time from the
#                          process's CPU-time clock (orviascape_cpuclock), and per thread the run time
#                          from /proc/PID/task/*/schedstat and the voluntary and involuntary context
#                          switches of all threads from /proc/PID/task/*/status (each is a wake-up),
#                          and the one-second intervals in which any CPU time was used, counted from
#                          the window's map (the program's timers fire every 30 and 60 s); then the
#                          largest resident parts of the program by mapped file.
#
# Usage: bench/app_bench.sh [--runs N] [--idle SECONDS] [--records N] BUILD_FOLDER
#   BUILD_FOLDER holds shell/orviascape and the helpers bench/orviascape_windowprobe,
#   bench/orviascape_cpuclock and bench/orviascape_trivialwindow; build these with
#   cmake --build BUILD_FOLDER --target orviascape_windowprobe orviascape_cpuclock orviascape_trivialwindow
#   --runs N        runs of the start and second-start measurements (default 10)
#   --idle SECONDS  length of the idle CPU measurement (default 60)
#   --records N     file records in the collection (default 1)
# Needs: dbus-run-session, Xvfb, openbox, trayer, xdotool, ImageMagick (convert).
# The times depend much on other load on the machine; the load average is printed at the start and end.
set -euo pipefail

runs=10
idle=60
records=1
usage() {
    sed -n '/^# Usage:/,/^# Needs:/s/^# \{0,1\}//p' "$0" >&2
    exit 2
}
while (($#)); do
    case $1 in
    --runs) runs=${2:?}; shift 2 ;;
    --idle) idle=${2:?}; shift 2 ;;
    --records) records=${2:?}; shift 2 ;;
    -h | --help) usage ;;
    -*) usage ;;
    *) break ;;
    esac
done
(($# == 1)) || usage
[[ $runs =~ ^[1-9][0-9]*$ && $idle =~ ^[1-9][0-9]*$ && $records =~ ^[1-9][0-9]*$ ]] || usage
build=$(cd "$1" && pwd)
program=$build/shell/orviascape
probe=$build/bench/orviascape_windowprobe
cpuclock=$build/bench/orviascape_cpuclock
trivial=$build/bench/orviascape_trivialwindow
[[ -x $program ]] || { echo "missing $program: build the program first" >&2; exit 1; }
[[ -x $probe && -x $cpuclock && -x $trivial ]] || {
    echo "missing helpers: cmake --build $build --target orviascape_windowprobe orviascape_cpuclock orviascape_trivialwindow" >&2
    exit 1
}

# Everything below runs on a D-Bus session bus of its own.
source "$(dirname "$0")/../tests/support/desktoptest.sh" --runs "$runs" --idle "$idle" --records "$records" "$build"
# A failed measurement shows the end of the program's output; the copy being measured ends too.
app=
fail() {
    echo "FAILED: $*" >&2
    [[ -s $work/app.log ]] && { echo "program output:" >&2; tail -20 "$work/app.log" >&2; }
    exit 1
}
trap '[[ -n $app ]] && kill "$app" 2>/dev/null; end_desktop_test' EXIT

start_private_desktop "$work" 1920x1080 || fail "the private desktop did not start"
export ORVIASCAPE_DESKTOP=file

ticks=$(getconf CLK_TCK)

# --- helpers ---

# "median min max" of the numbers given, with the given printf format for each
stats() {
    local format=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v f="$format" '
        { v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf f "  " f "  " f "\n", m, v[1], v[NR] }'
}

# row LABEL FORMAT TARGET VALUES...
row() {
    local label=$1 format=$2 target=$3
    shift 3
    printf '  %-28s %s   %s\n' "$label" "$(stats "$format" "$@")" "$target"
}

# KEY's value (first number) in a /proc file of "Key: value" lines
field() { awk -v k="$1:" '$1 == k { print $2; exit }' "$2"; }

# utime+stime of a process in clock ticks (fields 14 and 15, counted after the command name)
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    read -r -a f <<<"$stat"
    echo $((f[11] + f[12]))
}

# nanoseconds on the CPU of a whole process so far, ended threads included (its CPU-time clock)
run_ns() { "$cpuclock" "$1"; }

# the largest resident parts of a process by mapped file (or [heap], [anonymous] ...), from smaps:
# "RSS_KIB PSS_KIB NAME" lines, largest first
resident_parts() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]"; sub(/.*\//, "", name) }
         $1 == "Rss:" { rss[name] += $2 }
         $1 == "Pss:" { pss[name] += $2 }
         END { for (n in rss) if (rss[n] > 0) print rss[n], pss[n], n }' "/proc/$1/smaps" | sort -rn
}

# one line per thread: "TID NAME RUN_NS VOLUNTARY INVOLUNTARY"
thread_table() {
    local t name ns
    for t in /proc/"$1"/task/*; do
        name=$(<"$t/comm") || continue
        read -r ns _ <"$t/schedstat"
        echo "${t##*/} ${name// /_} $ns $(field voluntary_ctxt_switches "$t/status") $(field nonvoluntary_ctxt_switches "$t/status")"
    done
}

# Starts the program through the probe; sets app, launched_at (EPOCHREALTIME), managed_ms, mapped_ms,
# painted_ms.
start_program() {
    rm -f "$work/probe"
    launched_at=$EPOCHREALTIME
    "$probe" "$work/probe" Orviascape "$program" >>"$work/app.log" 2>&1 &
    app=$!
    wait_for test -s "$work/probe" || fail "the probe saw no window"
    read -r managed_ms mapped_ms painted_ms <"$work/probe"
    [[ $mapped_ms != -1* ]] || fail "no window of the program was mapped within 30 s"
    kill -0 "$app" || fail "the program ended after it showed its window"
}

# Ends the running copy with `orviascape exit`; sets exit_ms (until the process was gone).
stop_program() {
    local t0 t1 status=0
    t0=$EPOCHREALTIME
    "$program" exit >>"$work/app.log" 2>&1 || fail "'orviascape exit' failed"
    wait "$app" || status=$?
    t1=$EPOCHREALTIME
    ((status == 0)) || fail "the program ended with status $status"
    app=
    exit_ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
}

echo "Orviascape in a private X desktop (Xvfb 1920x1080x24, openbox, trayer, private D-Bus session)"
echo "program: $program"
echo "$(nproc) CPUs, $(uname -r); $runs runs; idle $idle s; $records file records; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# --- 1. start to shown window, exit, idle memory ---

start_program
stop_program
printf 'First start (creates the settings and data folders, not counted): mapped %s ms, drawn %s ms\n\n' \
    "$mapped_ms" "$painted_ms"

# A collection of one photograph-sized picture, for the changes, and as many hard links of it (and
# of copies of it) as further records are asked for.
convert -size 2400x1600 gradient:'#2a6fdb'-'#f2b33d' -quality 92 "$HOME/photo.jpg" || fail "convert made no picture"
python3 - "$HOME" "$records" "$XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/Default/Wallpapers.dat" <<'MAKE' ||
import os, sys
home, records, data = sys.argv[1], int(sys.argv[2]), sys.argv[3]
paths = [home + "/photo.jpg"]
if records > 1:
    os.makedirs(home + "/library", exist_ok=True)
for k in range(1, records):
    path = "%s/library/photo %06d.jpg" % (home, k)
    if k % 60000 == 0:  # a file has at most 65 000 links on ext4: a copy of its own now and then
        with open(paths[0], "rb") as photo, open(path, "wb") as copy:
            copy.write(photo.read())
    else:
        os.link(paths[k - k % 60000], path)
    paths.append(path)
with open(data, "w") as out:
    out.write("<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n<Wallpapers>\n")
    for path in paths:
        out.write("\t<Wallpaper>\n\t\t<Type>File</Type>\n\t\t<Category>Default</Category>\n"
                  "\t\t<Path>%s</Path>\n\t</Wallpaper>\n" % path)
    out.write("</Wallpapers>\n")
MAKE
    fail "the collection of $records records was not made"

# The floor of the idle memory: the smallest Qt program with a window, measured as the program is.
trivial_rss=()
for ((i = 1; i <= 3; i++)); do
    rm -f "$work/probe"
    "$probe" "$work/probe" Trivial "$trivial" >>"$work/app.log" 2>&1 &
    floor=$!
    wait_for test -s "$work/probe" || fail "the probe saw no window of the trivial program"
    sleep 3
    trivial_rss+=("$(field VmRSS "/proc/$floor/status")")
    kill "$floor"
    wait "$floor" 2>/dev/null || true
done
floor_kib=$(printf '%s\n' "${trivial_rss[@]}" | sort -n | sed -n 2p)
# A small collection has the old absolute target; a large one is held against the floor.
memory_target=$(awk -v k="$floor_kib" -v n="$records" 'BEGIN {
    if (n == 1) printf "< 40 MB (38.1 MiB); trivial Qt window %.1f MiB", k / 1024
    else printf "< %.1f MiB (trivial Qt window %.1f + 40)", k / 1024 + 40, k / 1024 }')

managed=() mapped=() painted=() exits=() rss=() pss=() anon=() file=() shmem=() threads=() startcpu=()
changed_rss=() changed_pss=() changed_anon=()
for ((i = 1; i <= runs; i++)); do
    start_program
    managed+=("$managed_ms") mapped+=("$mapped_ms") painted+=("$painted_ms")
    sleep 3
    status=/proc/$app/status
    rss+=("$(field VmRSS "$status")") anon+=("$(field RssAnon "$status")")
    file+=("$(field RssFile "$status")") shmem+=("$(field RssShmem "$status")")
    threads+=("$(field Threads "$status")")
    pss+=("$(field Pss "/proc/$app/smaps_rollup")")
    startcpu+=("$(awk -v n="$(run_ns "$app")" 'BEGIN { printf "%.1f", n / 1e6 }')")
    "$program" change >>"$work/app.log" 2>&1 || fail "'orviascape change' failed"
    sleep 3
    changed_rss+=("$(field VmRSS "$status")") changed_anon+=("$(field RssAnon "$status")")
    changed_pss+=("$(field Pss "/proc/$app/smaps_rollup")")
    stop_program
    exits+=("$exit_ms")
    printf '  run %2d: managed %6.1f  mapped %6.1f  drawn %6.1f  exit %6.1f  CPU %6.1f ms;  VmRSS %4.1f  Pss %4.1f MiB; after a change VmRSS %4.1f MiB\n' \
        "$i" "$managed_ms" "$mapped_ms" "$painted_ms" "$exit_ms" "${startcpu[-1]}" \
        "$(awk -v k="${rss[-1]}" 'BEGIN { print k / 1024 }')" "$(awk -v k="${pss[-1]}" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="${changed_rss[-1]}" 'BEGIN { print k / 1024 }')"
done
mib() { for k in "$@"; do awk -v k="$k" 'BEGIN { printf "%.2f\n", k / 1024 }'; done; }

echo
printf '  %-28s %s   %s\n' "" "$(printf '%9s  %9s  %9s' median min max)" target
row "start -> window managed" '%6.1f ms' "" "${managed[@]}"
row "start -> window mapped" '%6.1f ms' "< 300 ms" "${mapped[@]}"
row "start -> first drawn" '%6.1f ms' "" "${painted[@]}"
row "CPU used in the first 3 s" '%6.1f ms' "" "${startcpu[@]}"
row "exit -> process ended" '%6.1f ms' "" "${exits[@]}"
mapfile -t v < <(mib "${rss[@]}")
row "idle VmRSS" '%5.1f MiB' "$memory_target" "${v[@]}"
mapfile -t v < <(mib "${pss[@]}")
row "idle Pss" '%5.1f MiB' "" "${v[@]}"
mapfile -t v < <(mib "${anon[@]}")
row "  of VmRSS: anonymous" '%5.1f MiB' "" "${v[@]}"
mapfile -t v < <(mib "${file[@]}")
row "  of VmRSS: file-backed" '%5.1f MiB' "" "${v[@]}"
mapfile -t v < <(mib "${shmem[@]}")
row "  of VmRSS: shared memory" '%5.1f MiB' "" "${v[@]}"
row "threads" '%6d   ' "" "${threads[@]}"
mapfile -t v < <(mib "${changed_rss[@]}")
row "idle VmRSS after a change" '%5.1f MiB' "$memory_target" "${v[@]}"
mapfile -t v < <(mib "${changed_pss[@]}")
row "idle Pss after a change" '%5.1f MiB' "" "${v[@]}"
mapfile -t v < <(mib "${changed_anon[@]}")
row "  of VmRSS: anonymous" '%5.1f MiB' "" "${v[@]}"

# --- 2. idle CPU, with the window shown ---

echo
start_program
shown_at=$(awk -v l="$launched_at" -v m="$mapped_ms" 'BEGIN { printf "%.6f", l + m / 1000 }')
sleep 3
pid=$app
thread_table "$pid" >"$work/threads.before"
ticks0=$(cpu_ticks "$pid")
ns0=$(run_ns "$pid")
t_begin=$EPOCHREALTIME
active=()
last=$ns0
for ((s = 1; s <= idle; s++)); do
    # sleep to the s-th second after the beginning, so the intervals do not drift
    wait_s=$(awk -v b="$t_begin" -v n="$EPOCHREALTIME" -v s="$s" 'BEGIN { w = b + s - n; print (w > 0 ? w : 0) }')
    sleep "$wait_s"
    now=$(run_ns "$pid")
    if ((now > last)); then
        at=$(awk -v a="$shown_at" -v n="$EPOCHREALTIME" 'BEGIN { printf "%.0f", n - a }')
        active+=("${at}s:$(awk -v d=$((now - last)) 'BEGIN { printf "%.2f", d / 1e6 }')ms")
    fi
    last=$now
done
ticks1=$(cpu_ticks "$pid")
ns1=$(run_ns "$pid")
thread_table "$pid" >"$work/threads.after"

cpu_ms=$(awk -v d=$((ticks1 - ticks0)) -v t="$ticks" 'BEGIN { printf "%.0f", d * 1000 / t }')
run_ms=$(awk -v d=$((ns1 - ns0)) 'BEGIN { printf "%.2f", d / 1e6 }')
printf 'Idle CPU over %d s, window shown (from %d s after the map):\n' "$idle" 3
printf '  utime+stime                  %d ticks = %s ms (1 tick = %s ms)\n' "$((ticks1 - ticks0))" "$cpu_ms" \
    "$(awk -v t="$ticks" 'BEGIN { print 1000 / t }')"
printf '  CPU-time clock               %s ms\n' "$run_ms"
printf '  seconds with CPU time        %d of %d   (target: only at the timer ticks, every 30/60 s)\n' \
    "${#active[@]}" "$idle"
((${#active[@]})) && printf '    interval ending at (s after the map): CPU  %s\n' "${active[*]}"
echo "  per thread: run time (schedstat) and wake-ups (voluntary + involuntary context switches)"
awk 'NR == FNR { name[$1] = $2; ns0[$1] = $3; v0[$1] = $4; i0[$1] = $5; next }
     { t = $1; k = $2; seen[t] = 1; n[k]++; ns[k] += $3 - ns0[t]; v[k] += $4 - v0[t]; iv[k] += $5 - i0[t]
       if (!(t in name)) born[k]++ }
     END { sorted = "LC_ALL=C sort"
           for (k in n) {
               printf "    %-18s %2d thread(s) %8.2f ms %6d + %d%s\n", k, n[k], ns[k] / 1e6, v[k], iv[k],
                   born[k] ? " (" born[k] " started during the idle time)" : "" | sorted
               tv += v[k]; ti += iv[k] }
           close(sorted)
           for (t in name) if (!(t in seen)) gone[name[t]]++
           for (k in gone) printf "    %-18s %2d thread(s) ended during the idle time, not counted here\n", k, gone[k]
           printf "    %-18s %29d + %d\n", "wake-ups counted", tv, ti }' \
    "$work/threads.before" "$work/threads.after"
echo "  largest resident parts after the idle time (Rss / Pss by mapped file):"
resident_parts "$pid" | head -n 10 | awk '{ printf "    %7.1f / %7.1f MiB  %s\n", $1 / 1024, $2 / 1024, $3 }'
resident_parts "$pid" | awk '{ r += $1; p += $2 } END { printf "    %7.1f / %7.1f MiB  all\n", r / 1024, p / 1024 }'

# --- 3. second start while a copy runs ---

echo
handover=()
for ((i = 1; i <= runs; i++)); do
    t0=$EPOCHREALTIME
    "$program" >>"$work/app.log" 2>&1 || fail "a second start ended with status $?"
    t1=$EPOCHREALTIME
    handover+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", (b - a) * 1000 }')")
    kill -0 "$app" || fail "the running copy ended after a second start"
done
printf '  %-28s %s   %s\n' "" "$(printf '%9s  %9s  %9s' median min max)" target
row "second start (hand-over)" '%6.1f ms' "" "${handover[@]}"
stop_program
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
