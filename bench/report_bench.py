#!/usr/bin/env python3
"""The balance report's speed: 10,000 theme-bot matches on 8 cores (goal: under 30 s),
and the speed-up of 14 processes over one on the same matches (goal: at least 11x).

Runs the game's own --report and times it by the clock; the processor time of all its
processes comes from the kernel's count of the children. The cores are the first ones
this process may run on (taskset), so "8 cores" means 8 cores whatever else the machine
has; other work on them slows every figure, so the load average is printed beside them.

    bench/report_bench.py [--game build/app/runway-duel] [--matches 10000]
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time


def run_report(game, folder, matches, jobs, cores, career):
    """Wall seconds and processor seconds of one report."""
    page = os.path.join(folder, "report-%d-%d.html" % (matches, jobs))
    command = [game, "--report", page, "--autoplay", str(matches), "--bot", "theme",
               "--jobs", str(jobs), "--career", str(career), "--seed", "1"]
    if shutil.which("taskset"):
        command = ["taskset", "-c", ",".join(str(c) for c in cores)] + command
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit("report failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "app", "runway-duel"))
    parser.add_argument("--matches", type=int, default=10000)
    parser.add_argument("--cores", type=int, default=8)
    parser.add_argument("--processes", type=int, default=14)
    args = parser.parse_args()

    allowed = sorted(os.sched_getaffinity(0))
    if len(allowed) < args.processes:
        print("note: %d cores here, fewer than the %d processes of the speed-up" %
              (len(allowed), args.processes))
    eight = allowed[:args.cores]
    many = allowed[:args.processes]
    # The speed-up's matches: four profiles of 100 for each of the processes, so that none
    # waits for another at the end and the run is long beside a process's start.
    speedup_matches = 4 * 100 * args.processes

    with tempfile.TemporaryDirectory(prefix="rd-report-bench-") as folder:
        load = os.getloadavg()[0]
        wall8, cpu8 = run_report(args.game, folder, args.matches, args.cores, eight, 100)
        wall1, cpu1 = run_report(args.game, folder, speedup_matches, 1, many, 100)
        wall14, cpu14 = run_report(args.game, folder, speedup_matches, args.processes, many, 100)
        load_after = os.getloadavg()[0]

    speedup = wall1 / wall14
    rows = [
        ("%d theme-bot matches, --jobs %d on %d cores" % (args.matches, args.cores, len(eight)),
         "%.1f s" % wall8, "under 30 s", wall8 < 30),
        ("  processor time a match (all processes)", "%.2f ms" % (1000 * cpu8 / args.matches), "",
         None),
        ("  matches a second", "%.0f" % (args.matches / wall8), "", None),
        ("%d matches, --jobs 1" % speedup_matches, "%.1f s" % wall1, "", None),
        ("%d matches, --jobs %d on %d cores" % (speedup_matches, args.processes, len(many)),
         "%.1f s" % wall14, "", None),
        ("  speed-up of %d processes over one" % args.processes, "%.1fx" % speedup,
         "at least 11x", speedup >= 11),
        ("  processor time a match, 1 and %d processes" % args.processes,
         "%.2f, %.2f ms" % (1000 * cpu1 / speedup_matches, 1000 * cpu14 / speedup_matches), "",
         None),
        # What the machine gave: a process that never waits keeps one core busy, 14 keep 14.
        ("  cores kept busy (processor time / clock), 1 and %d" % args.processes,
         "%.1f, %.1f" % (cpu1 / wall1, cpu14 / wall14), "", None),
        ("  the same for the %d-core run" % args.cores, "%.1f" % (cpu8 / wall8), "", None),
    ]
    print("Balance report benchmark (%d cores here; load average %.1f before, %.1f after)"
          % (os.cpu_count(), load, load_after))
    for name, ours, goal, met in rows:
        verdict = "" if met is None else ("met" if met else "MISSED")
        print("%-58s %12s  %-13s %s" % (name, ours, goal, verdict))
    if wall8 >= 30:
        print("missed by %.1f s" % (wall8 - 30))
    if speedup < 11:
        print("speed-up short by %.1fx" % (11 - speedup))
    if speedup < 11 or wall8 >= 30:
        print("(the processes share nothing, no lock and no disk: where fewer cores were kept busy "
              "than there were processes, other work on the machine held the rest)")


if __name__ == "__main__":
    main()
