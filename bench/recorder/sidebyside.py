#!/usr/bin/env python3
"""The whole recorder (window shown offscreen) against the tools a user would use instead, side by
side on the same source at the same time, each run as its own process:

  recording  a timed run (zededirarerovidor 1) at High beside `ffmpeg -f pulse` with the same
             encoder and rate, for MP3, WMA and OGG: CPU per minute, the ratio, and the share of
             each of the recorder's threads (from /proc/<pid>/task/*/stat)
  levels     the recorder's window showing levels, not recording, beside `parec`: the whole run,
             and from 5 s after the start (start-up left out)

Run it under the test services:
  scripts/with-test-services.sh python3 bench/recorder/sidebyside.py build [runs] [level-seconds] [what]
(what: "levels" measures only the level display; MP3, WMA or OGG only that format's recording)
"""
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
level_seconds = int(sys.argv[3]) if len(sys.argv) > 3 else 30
only = sys.argv[4] if len(sys.argv) > 4 else None
recorder = os.path.join(build, "recorder", "zededirarerovidor")
source = os.environ.get("TARN_REALTIME_SOURCE", "realtime.monitor")
description = "Monitor of Realtime"
tick = os.sysconf("SC_CLK_TCK")

formats = [
    ("MP3", 0, ["-c:a", "libmp3lame", "-b:a", "160k", "-joint_stereo", "0", "-reservoir", "0"], "mp3"),
    ("WMA", 1, ["-c:a", "wmav2", "-b:a", "192k"], "wma"),
    # Vorbis quality 0.5 is ffmpeg's -q:a 5.
    ("OGG", 2, ["-c:a", "libvorbis", "-q:a", "5"], "ogg"),
]


def write_settings(save_as):
    """The recorder's settings (Qt's INI format in the user's configuration folder): the format,
    High quality and the real-time input."""
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "TarnbySoftware")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "ZuzivErazirud.ini"), "w") as conf:
        conf.write(f"[General]\nSaveAsType={save_as}\nQuality=1\nInputDeviceName={description}\n")


def sample_threads(pid, threads):
    """Adds the CPU seconds of each thread of a process now to `threads`, by thread id: a thread
    that has ended keeps its last sample."""
    for stat in glob.glob(f"/proc/{pid}/task/*/stat"):
        try:
            text = open(stat).read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        threads[stat.split("/")[4]] = (name, (int(fields[11]) + int(fields[12])) / tick)


def process_cpu(pid):
    """The CPU seconds of a running process's threads so far, to the nanosecond (the scheduler's
    run time, user and system alike); 0 when it has gone."""
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            total += int(open(stat).read().split()[0])
        except (OSError, ValueError, IndexError):
            continue
    return total / 1e9


def run_side_by_side(ours, theirs, seconds=None, settle=None):
    """Starts both, samples our threads until both end (or stops both after `seconds`);
    returns (our CPU s, their CPU s, our threads' last sample, steady), where steady is
    (our CPU s, their CPU s) from `settle` seconds after the start until the stop (start-up left
    out), or None without `settle`."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    a = subprocess.Popen(ours, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    b = subprocess.Popen(theirs, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    threads = {}
    usage = {}
    settled = None
    steady = None
    while len(usage) < 2:
        if a.pid not in usage:
            sample_threads(a.pid, threads)
        if settle is not None and settled is None and time.monotonic() - start >= settle:
            settled = (process_cpu(a.pid), process_cpu(b.pid))
        if seconds is not None and settled is not None and steady is None and time.monotonic() - start >= seconds:
            steady = (process_cpu(a.pid) - settled[0], process_cpu(b.pid) - settled[1])
        if seconds is not None and time.monotonic() - start >= seconds:
            for p in (a, b):
                if p.pid not in usage:
                    p.send_signal(signal.SIGTERM)
            seconds = None
        for p in (a, b):
            if p.pid in usage:
                continue
            pid, _, rusage = os.wait4(p.pid, os.WNOHANG)
            if pid:
                usage[p.pid] = rusage.ru_utime + rusage.ru_stime
        time.sleep(0.2)
    return usage[a.pid], usage[b.pid], threads, steady


def shares(threads):
    """Each thread's share, busiest first: its name, and its number counted from the main thread's
    (threads without a name of their own carry the program's)."""
    total = sum(seconds for _, seconds in threads.values()) or 1
    first = min(int(tid) for tid in threads) if threads else 0
    rows = sorted(((seconds, f"{name}+{int(tid) - first}") for tid, (name, seconds) in threads.items()),
                  reverse=True)
    return ", ".join(f"{label} {100 * seconds / total:.0f}%" for seconds, label in rows if seconds > 0)


with tempfile.TemporaryDirectory() as folder:
    for label, save_as, codec, extension in [f for f in formats if only in (None, f[0])]:
        for run in range(1, runs + 1):
            write_settings(save_as)
            ffmpeg = ["ffmpeg", "-v", "error", "-y", "-f", "pulse", "-sample_rate", "48000", "-channels", "2", "-i",
                      source, "-t", "60", *codec, os.path.join(folder, f"ffmpeg.{extension}")]
            ours, theirs, threads, _ = run_side_by_side([recorder, "1"], ffmpeg)
            print(f"{label} High run {run}: recorder {ours:.2f} s CPU/min, ffmpeg {theirs:.2f} s, "
                  f"ratio {ours / theirs:.2f}; threads: {shares(threads)}", flush=True)
    write_settings(0)
    for run in range(1, runs + 1 if only in (None, "levels") else 1):
        ours, theirs, threads, steady = run_side_by_side([recorder], ["parec", "-d", source, "--raw", "/dev/null"],
                                                         level_seconds, settle=5)
        print(f"Levels run {run} ({level_seconds} s): recorder {ours:.3f} s CPU, parec {theirs:.3f} s, "
              f"ratio {ours / max(theirs, 1e-9):.2f}; after the first 5 s: recorder {steady[0]:.3f} s, "
              f"parec {steady[1]:.3f} s, ratio {steady[0] / max(steady[1], 1e-9):.2f}; threads: {shares(threads)}",
              flush=True)
