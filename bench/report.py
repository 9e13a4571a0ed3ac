#!/usr/bin/env python3
"""Prints the performance table from the benchmark and start-up results.

Reads the Google Benchmark JSON files (median aggregates) and the start-up
medians written by startup.py, and prints one row per figure: the figure,
its floor measured in the same run, their ratio, the goal, whether it is
met, the size it was measured at and how it grows from 1x to 10x (and 100x
where measured) the rows.
"""
import json
import re
import sys


def medians(paths):
    """{run name: median CPU time in ms} over every benchmark file."""
    result = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for entry in data.get("benchmarks", []):
            if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
                continue
            name = entry.get("run_name", entry["name"])
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
            result[name] = entry["cpu_time"] * scale
    return result


def fmt_ms(value):
    return "—" if value is None else (f"{value:.3f} ms" if value < 1 else f"{value:.1f} ms")


def growth(times, name, sizes):
    """The growth text (cost at each size over the first) and whether every
    x10 step of the rows costs at most x12 time."""
    values = [times.get(f"{name}/{size}") for size in sizes]
    if not values[0] or not all(values):
        return "—", False
    text = " → ".join(f"×{v / values[0]:.1f}" for v in values)
    steps = [b / a for a, b in zip(values, values[1:])]
    return text, all(step <= 12 for step in steps)


def transfer_rows(t):
    """Export All, restore and the exports of one decision: each ×10 of the
    data at most ×12 the time, beside the floor where there is one."""
    rows = []
    for name, floor_name, sizes, what, floor_what in [
            ("ExportAll_Decisions", "ExportAll_Decisions_SqliteFloor", [500, 5000, 50000],
             "decisions of 2+2", "reading the same rows with SQLite"),
            ("ExportAll_Reasons", "ExportAll_Reasons_SqliteFloor", [1000, 10000, 100000],
             "+ as many reasons in one decision", "reading the same rows with SQLite"),
            ("Restore", "Restore_SqliteFloor", [100, 1000, 10000],
             "decisions of 20+20 (×100: 38 MB)", "SQLite's backup API copying it"),
            ("ExportMarkdown", None, [100, 1000, 10000], "+ as many reasons", None),
            ("ExportCsv", None, [100, 1000, 10000], "+ as many reasons", None),
            ("ExportPdf", None, [100, 1000, 10000], "+ as many reasons", None)]:
        largest = sizes[-1]
        value = t.get(f"{name}/{largest}")
        if not value:
            continue
        text, linear = growth(t, name, sizes)
        figure = {"ExportAll_Decisions": "Export All, JSON", "ExportAll_Reasons": "Export All, JSON",
                  "Restore": "restore from a backup", "ExportMarkdown": "export of one decision, Markdown",
                  "ExportCsv": "export of one decision, CSV",
                  "ExportPdf": "export of one decision, PDF"}[name]
        floor = t.get(f"{floor_name}/{largest}") if floor_name else None
        if floor_name:
            figure += f" (vs {floor_what})"
            floor_text, _ = growth(t, floor_name, sizes)
            text += f" (floor: {floor_text})"
        ratio = f"{value / floor:.1f}×" if floor else "—"
        rows.append([figure, fmt_ms(value), fmt_ms(floor), ratio, "each ×10 data ≤ ×12", linear,
                     f"{largest:,} {what}", text])
    return rows


# What each line of the stall probe's output measured the window beside.
STALL_SIZES = {
    "import": "10,000 decisions of 2+2",
    "export all": "10,000 decisions of 2+2",
    "restore": "a backup of 10,000 × 20+20 (38 MB)",
    "undo import": "10,000 decisions",
    "redo import": "10,000 decisions",
    "restore window": "14 backups of 10,000 decisions",
}


def stall_rows(path):
    """The tests' stall probe: the window's longest wait between two events
    while long work runs, beside the same window idle."""
    rows = []
    pattern = re.compile(r"stall: (.+?): longest wait (\d+) ms, idle (\d+) ms, "
                         r"window's thread (\d+) ms")
    with open(path) as f:
        for line in f:
            match = pattern.search(line)
            if not match:
                continue
            work, gap, idle, busy = match.group(1), *map(int, match.group(2, 3, 4))
            rows.append([f"window's longest wait, {work} (vs the window idle; its own work {busy} ms)",
                         f"{gap} ms", f"{idle} ms", f"{gap / max(idle, 1):.1f}×", "≤ 100 ms",
                         gap <= 100, STALL_SIZES.get(work, "—"), "—"])
    return rows


def main():
    args = sys.argv[1:]
    stall = None
    if "--stall" in args:
        at = args.index("--stall")
        stall = args[at + 1]
        del args[at:at + 2]
    if len(args) < 2:
        print("usage: report.py [--stall stall.txt] startup.json bench.json...", file=sys.stderr)
        return 2
    with open(args[0]) as f:
        startup = json.load(f)
    t = medians(args[1:])
    rows = []

    floor_cpu = startup["floor"]["cpu_ms"]
    floor_mib = startup["floor"]["hwm_mib"]
    # Every start-up figure against the text floor (the goals) and against
    # the bare window (for comparison with earlier runs).
    text_floor = startup.get("textfloor")
    if text_floor:
        rows.append(["start-up CPU, text floor (vs bare window)", fmt_ms(text_floor["cpu_ms"]),
                     fmt_ms(floor_cpu), f"{text_floor['cpu_ms'] / floor_cpu:.2f}×", "—", None,
                     "3 menus, 1 line", "—"])
        rows.append(["start-up peak memory, text floor (vs bare window)",
                     f"{text_floor['hwm_mib']:.1f} MiB", f"{floor_mib:.1f} MiB",
                     f"+{text_floor['hwm_mib'] - floor_mib:.1f} MiB", "—", None,
                     "3 menus, 1 line", "—"])
    for shape, cpu_goal, mib_goal, size in [
            ("heavy", 1.5, 25, "10,000 × 20+20, first 2,000+2,000"),
            ("typical", 1.3, 12, "50 × 15+15")]:
        if shape not in startup:
            continue
        cpu = startup[shape]["cpu_ms"]
        mib = startup[shape]["hwm_mib"]
        if text_floor:
            base_cpu = text_floor["cpu_ms"]
            base_mib = text_floor["hwm_mib"]
            rows.append([f"start-up CPU, {shape} (vs text floor)", fmt_ms(cpu), fmt_ms(base_cpu),
                         f"{cpu / base_cpu:.2f}×", f"≤ {cpu_goal}×", cpu / base_cpu <= cpu_goal,
                         size, "—"])
            rows.append([f"start-up peak memory, {shape} (vs text floor)", f"{mib:.1f} MiB",
                         f"{base_mib:.1f} MiB", f"+{mib - base_mib:.1f} MiB", f"≤ +{mib_goal} MiB",
                         mib - base_mib <= mib_goal, size, "—"])
        rows.append([f"start-up CPU, {shape} (vs bare window)", fmt_ms(cpu), fmt_ms(floor_cpu),
                     f"{cpu / floor_cpu:.2f}×", "—", None, size, "—"])
        rows.append([f"start-up peak memory, {shape} (vs bare window)", f"{mib:.1f} MiB",
                     f"{floor_mib:.1f} MiB", f"+{mib - floor_mib:.1f} MiB", "—", None, size, "—"])

    switch = t.get("Switch/2000")
    switch_floor = t.get("Switch_StorageFloor/2000")
    text, linear = growth(t, "Switch", [200, 2000, 20000])
    if switch and switch_floor:
        rows.append(["switching to 2,000+2,000 (vs its storage read)", fmt_ms(switch),
                     fmt_ms(switch_floor), f"{switch / switch_floor:.1f}×", "≤ 10×; each ×10 rows ≤ ×12",
                     switch / switch_floor <= 10 and linear, "2,000+2,000", text])
        rows.append(["switching to 2,000+2,000 (vs floor start-up CPU)", fmt_ms(switch),
                     fmt_ms(floor_cpu), f"{switch / floor_cpu:.2f}×", "≤ 0.4×",
                     switch / floor_cpu <= 0.4, "2,000+2,000", text])

    populate = t.get("PopulateDecisions/10000")
    populate_floor = t.get("PopulateDecisions_SqliteFloor/10000")
    if populate and populate_floor:
        text, _ = growth(t, "PopulateDecisions", [1000, 10000])
        rows.append(["PopulateDecisions (vs SELECT Decision, ID from the names' index)", fmt_ms(populate),
                     fmt_ms(populate_floor), f"{populate / populate_floor:.1f}×", "≤ 3×",
                     populate / populate_floor <= 3, "10,000 decisions", text])

    # The overview's window: the main thread's part against one frame (the
    # reading runs on a worker), and that reading against SQLite alone.
    overview = t.get("Overview_Open/10000")
    if overview:
        text, _ = growth(t, "Overview_Open", [1000, 10000])
        rows.append(["Decisions Overview opening, main thread (vs one frame)", fmt_ms(overview),
                     "16.0 ms", f"{overview / 16.0:.2f}×", "≤ 1×", overview <= 16.0,
                     "10,000 × 20+20", text])
    overview_read = t.get("Overview_Read/10000")
    overview_floor = t.get("Overview_SqliteFloor/10000")
    if overview_read and overview_floor:
        text, _ = growth(t, "Overview_Read", [1000, 10000])
        rows.append(["Decisions Overview reading, worker (vs the same rows with SQLite)",
                     fmt_ms(overview_read), fmt_ms(overview_floor),
                     f"{overview_read / overview_floor:.1f}×", "off the main thread", True,
                     "10,000 × 20+20", text])

    delete = t.get("DeleteSelected/10000")
    if delete:
        text, linear = growth(t, "DeleteSelected", [1000, 10000, 100000])
        rows.append(["deleting selected reasons (vs floor start-up CPU)", fmt_ms(delete),
                     fmt_ms(floor_cpu), f"{delete / floor_cpu:.2f}×", "≤ 5×; each ×10 rows ≤ ×12",
                     delete / floor_cpu <= 5 and linear, "10,000 rows", text])

    opening = t.get("OpenDecision/10000")
    if opening:
        text, linear = growth(t, "OpenDecision", [1000, 10000, 100000])
        # The storage read alone, for comparison: how SQLite and the text
        # conversion grow on the same machine.
        opening_floor = t.get("OpenDecision_StorageFloor/10000")
        floor_text, _ = growth(t, "OpenDecision_StorageFloor", [1000, 10000, 100000])
        ratio = f"{opening / opening_floor:.1f}×" if opening_floor else "—"
        rows.append(["opening a decision (both lists, vs its storage read)", fmt_ms(opening),
                     fmt_ms(opening_floor), ratio, "each ×10 rows ≤ ×12", linear,
                     "10,000+10,000", f"{text} (storage read: {floor_text})"])

    for name, sizes, what in [
            ("Import_Decisions", [1000, 2000, 4000, 8000, 16000], "decisions of 2+2"),
            ("Import_Reasons", [10000, 20000, 40000, 80000, 160000], "pros of one decision")]:
        largest = sizes[-1]
        value = t.get(f"{name}/{largest}")
        floor = t.get(f"{name}_SqliteFloor/{largest}")
        values = [t.get(f"{name}/{size}") for size in sizes]
        if not value or not floor or not all(values):
            continue
        # Each doubling of the input at most ×2.4 the time.
        steps = [b / a for a, b in zip(values, values[1:])]
        text = growth(t, name, sizes)[0] + " (×2 each)"
        floor_text, _ = growth(t, f"{name}_SqliteFloor", sizes)
        if floor_text != "—":
            text += f" (floor: {floor_text})"
        rows.append(["import (vs the same rows in one SQLite transaction)", fmt_ms(value),
                     fmt_ms(floor), f"{value / floor:.1f}×", "≤ 5×; each ×2 input ≤ ×2.4",
                     value / floor <= 5 and all(step <= 2.4 for step in steps),
                     f"{largest:,} {what}", text])

    rows.extend(transfer_rows(t))
    if stall:
        rows.extend(stall_rows(stall))

    page = t.get("PaintPage/100000")
    page_floor = t.get("PaintPage/20")
    if page and page_floor:
        rows.append(["painting a visible page (vs a 20-row list)", fmt_ms(page), fmt_ms(page_floor),
                     f"{page / page_floor:.2f}×", "≤ 1.2×", page / page_floor <= 1.2,
                     "100,000 rows", "—"])

    header = ["Figure", "Now", "Floor", "Ratio", "Goal", "Met", "Size", "Cost at ×1 → ×10 → ×100 rows"]
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for row in rows:
        row[5] = "—" if row[5] is None else ("yes" if row[5] else "NO")
        print("| " + " | ".join(str(c) for c in row) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
