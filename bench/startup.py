#!/usr/bin/env python3
"""Whole-process start-up cost of the application against the floor programs.

Each case gets a fresh home folder holding the preferences (window shown on
start, no first-launch note) and a database written by tallyra_bench_generate.
The application and the two floor programs are started alternately: the bare
window (a 451 x 484 QMainWindow) and the text floor (the same window with a
three-menu menu bar and one line of text, the least a program that draws a
word pays); for each run the CPU time of all the process's threads
(/proc/<pid>/task/*/schedstat) is summed from launch until the process is
idle (no thread ran for IDLE_MS), and its peak resident size (VmHWM) read.
The figures are medians over the runs. The display is whatever the caller
gives (DISPLAY under Xvfb, or QT_QPA_PLATFORM=offscreen).
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

IDLE_MS = 300
POLL_S = 0.01
TIMEOUT_S = 30.0

PREFS = "\n".join([
    "X=-1", "Y=-1", "W=451", "H=484", "ShowOnStart=True", "AutoStart=False",
    "ProIdx=-1", "ConIdx=-1", "Decision=0", "ConfirmDeletes=True",
    "RatingSound=True", "FirstLaunch=False"]) + "\n"


def cpu_ns(pid):
    total = 0
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return None
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
            pass  # a thread that ended between listing and reading
    return total


def vm_hwm_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(command, env):
    """CPU milliseconds until idle and peak resident MiB of one launch."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        start = time.monotonic()
        last = cpu_ns(process.pid) or 0
        quiet_since = time.monotonic()
        while True:
            time.sleep(POLL_S)
            if process.poll() is not None:
                raise RuntimeError(f"{command[0]} ended with {process.returncode} during start-up")
            now_cpu = cpu_ns(process.pid)
            now = time.monotonic()
            if now_cpu is None:
                continue
            if now_cpu - last > 100_000:  # more than 0.1 ms ran since the last look
                last = now_cpu
                quiet_since = now
            elif (now - quiet_since) * 1000 >= IDLE_MS:
                break
            if now - start > TIMEOUT_S:
                raise RuntimeError(f"{command[0]} did not become idle")
        return last / 1e6, vm_hwm_kib(process.pid) / 1024.0
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def prepare_home(root, name, bin_dir, shape):
    home = os.path.join(root, name)
    config = os.path.join(home, ".config", "Quorvane")
    data = os.path.join(home, ".local", "share", "Quorvane")
    os.makedirs(config)
    os.makedirs(data)
    with open(os.path.join(config, "quorvane-tallyra.prefs"), "w") as f:
        f.write(PREFS)
    subprocess.run([os.path.join(bin_dir, "tallyra_bench_generate"), shape,
                    os.path.join(data, "Quorvane Tallyra.db")], check=True)
    return home


def environment(home, run_dir):
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_RUNTIME_DIR": run_dir,
    })
    return env


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bin", required=True, help="folder of the built programs")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", choices=["typical", "heavy"], action="append")
    parser.add_argument("--json", help="write the medians here as JSON")
    args = parser.parse_args()

    app = os.path.join(args.bin, "quorvane-tallyra")
    floors = {"floor": os.path.join(args.bin, "tallyra_bench_floor"),
              "textfloor": os.path.join(args.bin, "tallyra_bench_textfloor")}
    shapes = args.only or ["typical", "heavy"]
    results = {}
    with tempfile.TemporaryDirectory(prefix="tallyra-startup-") as root:
        homes = {shape: prepare_home(root, shape, args.bin, shape) for shape in shapes}
        floor_home = os.path.join(root, "floor")
        os.makedirs(floor_home)
        keys = list(floors) + shapes
        samples = {key: [] for key in keys}
        for run in range(args.runs):
            # Alternating keeps a slow moment of the machine from landing on one side only.
            for key in keys:
                run_dir = tempfile.mkdtemp(dir=root, prefix="run-")
                os.chmod(run_dir, 0o700)
                home = floor_home if key in floors else homes[key]
                command = [floors[key]] if key in floors else [app]
                samples[key].append(measure(command, environment(home, run_dir)))
        for key, values in samples.items():
            results[key] = {
                "cpu_ms": statistics.median(v[0] for v in values),
                "hwm_mib": statistics.median(v[1] for v in values),
                "runs": len(values),
            }
    text = json.dumps(results, indent=2)
    if args.json:
        with open(args.json, "w") as f:
            f.write(text + "\n")
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
