"""Prints bench/run.sh's one table from the results it collected.

Offscreen figures are medians of the CPU time per iteration (Google
Benchmark's cpu_time; steadier than wall time on a busy machine). Under Xvfb:
medians over the runs of the CPU time of the whole process per move and per
keystroke (ours, QColorDialog, the floor window and that window idle), and of
peak resident memory, CPU time and wall time to the first painted frame.
Beside them the GTK pickers (gcolor3, gpick), whose steps count only where
every screenshot check showed the colour changed; and the input rates, per
program, part, scale and rate of motion: medians over the runs of the CPU per
second of dragging, of the frames presented per second and of the CPU per
frame.
"""

import json
import statistics
import sys
from pathlib import Path

SCALES = (1, 2, 3)


def load_offscreen(results):
    """{scale: {benchmark name: median cpu time in microseconds}}"""
    medians = {}
    for scale in SCALES:
        medians[scale] = {}
        for program in ("bench_drawing", "bench_picker"):
            path = results / f"{program}-{scale}.json"
            for run in json.loads(path.read_text())["benchmarks"]:
                if run.get("aggregate_name") != "median":
                    continue
                factor = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
                medians[scale][run["run_name"]] = run["cpu_time"] * factor
    return medians


def load_xvfb(results):
    """Medians: steps {(scale, "ours-map"|...): µs}, the X server's CPU in the same
    steps {(scale, "ours-map"|...): µs}, start-up {(scale, kind): (wall ms, MiB, CPU
    ms)}."""
    steps = {}
    servers = {}
    startups = {}
    for line in (results / "xvfb.txt").read_text().split("\n"):
        fields = line.split()
        if fields and fields[0] in ("xdrag", "xkey"):
            if len(fields) > 4 and fields[4] == "unchanged":
                continue
            steps.setdefault((int(fields[1]), fields[2]), []).append(int(fields[3]) / 1e3)
            if len(fields) > 5:
                servers.setdefault((int(fields[1]), fields[2]), []).append(int(fields[5]) / 1e3)
        elif fields and fields[0] == "startup":
            key = (int(fields[1]), fields[2])
            startups.setdefault(key, []).append(
                (int(fields[3]) / 1e3, int(fields[4]) / 1024, int(fields[5]) / 1e3))
    step = {key: statistics.median(values) for key, values in steps.items()}
    server = {key: statistics.median(values) for key, values in servers.items()}
    startup = {
        name: {key: statistics.median(v[index] for v in values)
               for key, values in startups.items()}
        for index, name in enumerate(("wall", "memory", "cpu"))
    }
    return step, server, startup


def failed_steps(results):
    """{(scale, "gcolor3-map"|..., "xdrag"|"xrate RATE"): (unchanged, checked)} of
    the steps whose preview did not change at least once: those runs are left
    out, and a step none of whose runs changed it has no figure."""
    checks = {}
    for line in (results / "xvfb.txt").read_text().split("\n"):
        fields = line.split()
        if not fields:
            continue
        if fields[0] in ("xdrag", "xkey") and len(fields) > 4 and fields[4] != "-":
            key = (int(fields[1]), fields[2], "steps under xdotool")
            same = fields[4] != "changed"
        elif fields[0] == "xrate" and "changed" in fields:
            key = (int(fields[1]), fields[2], f"drags at {fields[3]} Hz")
            same = fields[fields.index("changed") + 1] == "0"
        else:
            continue
        unchanged, checked = checks.get(key, (0, 0))
        checks[key] = (unchanged + same, checked + 1)
    return {key: value for key, value in checks.items() if value[0] > 0}


RATES = (125, 500, 1000)


def load_rates(results):
    """Medians over the drags {(scale, "ours-map"|..., rate): {...}}: "cpu" and
    "server" in ms per s, the program's and the X server's CPU divided by the
    window they were counted in (the motions and the 150 ms after them);
    "per_frame" µs, the program's CPU over the frames of that same window;
    "frames" per s, the intervals between the frames that began from the first
    motion to the last over the time from the first of those frames to the
    last; "interval", "interval_p95", "latency", "latency_p95" ms;
    "late" the most motions sent late in a drag. A GTK picker's part counts
    only where its screenshot checks passed at that scale, and a drag in which
    nothing was drawn not at all."""
    runs = {}
    for line in (results / "xvfb.txt").read_text().split("\n"):
        fields = line.split()
        if not fields or fields[0] != "xrate":
            continue
        scale, name, rate = int(fields[1]), fields[2], int(fields[3])
        values = dict(zip(fields[5::2], (int(v) for v in fields[6::2])))
        if values.get("changed", 1) == 0 or values["frames"] == 0:
            continue
        runs.setdefault((scale, name, rate), []).append(values)
    rates = {}
    for key, samples in runs.items():
        def median(figure):
            return statistics.median(figure(v) for v in samples)
        rates[key] = {
            "cpu": median(lambda v: v["cpu"] / v["window"] * 1e3),
            "server": median(lambda v: v["server"] / v["window"] * 1e3),
            "per_frame": median(lambda v: v["cpu"] / 1e3 / v["frames"]),
            "frames": median(lambda v: (v["drag_frames"] - 1) / v["frame_span"] * 1e9
                             if v["frame_span"] > 0 else 0),
            "interval": median(lambda v: v["interval_median"] / 1e6),
            "interval_p95": median(lambda v: v["interval_p95"] / 1e6),
            "latency": median(lambda v: v["latency_median"] / 1e6),
            "latency_p95": median(lambda v: v["latency_p95"] / 1e6),
            "late": max(v["late"] for v in samples),
            "runs": len(samples),
        }
    return rates


def number(value):
    if value is None:
        return "–"
    if value >= 100:
        return f"{value:,.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def ratio(value):
    return "–" if value is None else f"{value:.2f}×"


class Table:
    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append(f"| **{title}** | | | | | |")

    def figures(self, label, per_scale, unit="µs", linear=False, growth_limit=10):
        """A row of one figure per scale, and how it grows from scale 1 to 3
        (9 times the pixels); `linear` checks that growth against
        `growth_limit`."""
        values = [per_scale.get(scale) for scale in SCALES]
        growth = values[2] / values[0] if values[0] and values[2] else None
        cells = " | ".join(number(v) for v in values)
        verdict = ""
        if linear:
            met = growth is not None and growth <= growth_limit
            verdict = f"≤ {growth_limit:g}× from scale 1 to 3: {'met' if met else 'NOT met'}"
        self.rows.append(f"| {label} ({unit}) | {cells} | {ratio(growth)} | {verdict} |")

    def ratios(self, label, per_scale, target=None, target_scales=SCALES):
        """A row of ratios; `target` is one limit for `target_scales`, or a
        {scale: limit} of its own per scale."""
        values = [per_scale.get(scale) for scale in SCALES]
        cells = " | ".join(ratio(v) for v in values)
        verdict = ""
        if target is not None:
            limits = target if isinstance(target, dict) else {s: target for s in target_scales}
            met = all(per_scale.get(s) is not None and per_scale[s] <= limit
                      for s, limit in limits.items())
            wanted = sorted(limits.items())
            if len({limit for _, limit in wanted}) == 1:
                scales = ", ".join(str(s) for s, _ in wanted)
                verdict = f"≤ {wanted[0][1]:g}× at {scales}"
            else:
                verdict = ", ".join(f"≤ {limit:g}× at {s}" for s, limit in wanted)
            missing = any(per_scale.get(s) is None for s in limits)
            verdict += ": no figure" if missing else f": {'met' if met else 'NOT met'}"
        self.rows.append(f"| ↳ {label} | {cells} | | {verdict} |")

    def print(self):
        print("| what | scale 1 | scale 2 | scale 3 | scale 3 ÷ 1 | target |")
        print("|---|---|---|---|---|---|")
        for row in self.rows:
            print(row)


# What the GTK pickers' steps are, beside ours of the same kind.
GTK_STEPS = {
    "map": (("gcolor3", "its saturation/value triangle"),
            ("gpick", "its colour wheel's handle: a hue, it has no 2-D area")),
    "bar": (("gcolor3", "its hue ring"), ("gpick", "its hue slider")),
    "hex": (("gcolor3", "its hex entry, applied on Enter: 3 keys a change"),
            ("gpick", "its input field, shown as typed")),
}

# Ours ÷ the peers per second of dragging, at scales 1 and 2.
RATE_TARGETS = {
    1000: {"dialog": 0.3, "cheaper": 0.7},
    125: {"dialog": 0.6, "each": 1.0},
}


PROGRAMS = ("ours", "unpaced", "dialog", "gcolor3", "gpick")
PROGRAM_NAMES = {"ours": "ours (paced)", "dialog": "QColorDialog", "unpaced": "ours unpaced"}
# Motion to the frame that shows it, ours paced, at 60 Hz: on average half a
# period of waiting plus the paint, at most a period.
PERIOD_MS = 1000 / 60
LATENCY_MEDIAN_MS = 9
LATENCY_P95_MS = 17


def print_latency(rates):
    """Motion to the first frame after it, every program, with this round's
    targets for ours paced."""
    print("Latency: from each XTest motion that moved the pointer (when it was sent) to the "
          "first frame the X server reported after it, medians over the drags of each drag's "
          "median and 95th percentile, scales 1 / 2 (ms):")
    print()
    print("| part | rate | program | median | p95 |")
    print("|---|---|---|---|---|")
    misses = []
    for part, label in (("map", "2-D area"), ("bar", "slider")):
        for rate in RATES:
            for name in PROGRAMS:
                cells = [rates.get((scale, f"{name}-{part}", rate)) for scale in (1, 2)]
                def both(field, cells=cells):
                    return " / ".join("–" if not c else number(c[field]) for c in cells)
                print(f"| {label} | {rate} Hz | {PROGRAM_NAMES.get(name, name)} "
                      f"| {both('latency')} | {both('latency_p95')} |")
            for scale in (1, 2):
                ours = rates.get((scale, f"ours-{part}", rate))
                paint = rates.get((scale, f"unpaced-{part}", rate))
                where = f"{label}, {rate} Hz, scale {scale}"
                if not ours or not paint:
                    misses.append(f"{where}: no figure")
                    continue
                limit = min(LATENCY_MEDIAN_MS, PERIOD_MS / 2 + paint["latency"])
                if ours["latency"] > limit:
                    misses.append(f"{where}: median {number(ours['latency'])} > {number(limit)}")
                if ours["latency_p95"] > LATENCY_P95_MS:
                    misses.append(f"{where}: p95 {number(ours['latency_p95'])} > "
                                  f"{LATENCY_P95_MS}")
                for peer in ("gcolor3", "gpick"):
                    theirs = rates.get((scale, f"{peer}-{part}", rate))
                    if theirs and not (ours["latency"] < theirs["latency"]
                                       and ours["latency_p95"] <= theirs["latency_p95"]):
                        misses.append(f"{where}: not below {peer} "
                                      f"({number(ours['latency'])} / "
                                      f"{number(ours['latency_p95'])} against "
                                      f"{number(theirs['latency'])} / "
                                      f"{number(theirs['latency_p95'])})")
    print()
    verdict = "met" if not misses else "NOT met: " + "; ".join(misses)
    print(f"Target for ours paced, at every part, rate and scale: median at most half a period "
          f"plus the paint (ours unpaced's median) and at most {LATENCY_MEDIAN_MS} ms, p95 at "
          f"most {LATENCY_P95_MS} ms, the median below both GTK pickers' and the p95 no higher: "
          f"{verdict}.")


def print_server_steps(step, server):
    """The X server's CPU in each program's steps under xdotool."""
    print("The X server's CPU time per step under xdotool, beside the program's own (µs, "
          "scales 1 / 2 / 3; the server's includes what xdotool's own requests cost it, the "
          "same for every program):")
    print()
    print("| step | program | program's CPU | X server's CPU |")
    print("|---|---|---|---|")
    rows = (("map drag move", "map", ("ours", "dialog", "floor", "idle", "gcolor3", "gpick")),
            ("slider drag move", "bar", ("ours", "dialog", "floor", "idle", "gcolor3", "gpick")),
            ("keystroke, red field", "decimal", ("ours", "floor", "idle")),
            ("keystroke, hex field", "hex", ("ours", "floor", "gcolor3", "gpick")),
            ("keystroke, HTML field", "html", ("dialog",)))
    for label, part, names in rows:
        for name in names:
            def cells(figures, name=name, part=part):
                return " / ".join(number(figures.get((scale, f"{name}-{part}")))
                                  for scale in SCALES)
            print(f"| {label} | {PROGRAM_NAMES.get(name, name)} | {cells(step)} "
                  f"| {cells(server)} |")


def main():
    results = Path(sys.argv[1])
    offscreen = load_offscreen(results)
    step, server, startup = load_xvfb(results)
    failed = failed_steps(results)
    rates = load_rates(results)

    def bench(name):
        return {scale: offscreen[scale].get(name) for scale in SCALES}

    def divide(top, bottom):
        return {
            scale: top[scale] / bottom[scale] if top.get(scale) and bottom.get(scale) else None
            for scale in SCALES
        }

    def add(first, second):
        return {scale: first[scale] + second[scale] for scale in SCALES}

    table = Table()
    fill = bench("imageFill")
    copy = bench("pictureCopy")
    floor = add(fill, copy)
    table.section("Floor: the map's picture (209 × 209 logical pixels)")
    table.figures("`QImage::fill`", fill)
    table.figures("one plain copy of the picture (memcpy)", copy)
    table.section("Colour map")
    for units, cells in ((5, "2,704"), (20, "169"), (43, "36, web-safe")):
        whole = bench(f"colourMap/units:{units}")
        table.figures(f"`DrawColorMap`, `StepSize` {units} ({cells} cells): cells, copy, swatch",
                      whole, linear=True)
        table.ratios("÷ floor (fill + copy)", divide(whole, floor),
                     target=3 if units == 5 else None)
    grid = bench("filledBoxGrid/units:5")
    table.figures("the 2,704 cells alone (`FilledBoxGrid`)", grid)
    table.ratios("÷ `QImage::fill`", divide(grid, fill))
    per_cell = bench("filledBoxCells/cells:52/units:5/shown:1")
    painter = bench("painterFillRectCells")
    table.figures("the same cells, one `FilledBox` each (before)", per_cell)
    table.figures("the same cells by `QPainter::fillRect`", painter)
    table.ratios("ours (`FilledBoxGrid`) ÷ `QPainter::fillRect`", divide(grid, painter))
    table.figures("block copy of the map, every row new", bench("bitBltFullPicture/onlyMarker:0"))
    table.figures("block copy of the map, only the marker differs",
                  bench("bitBltFullPicture/onlyMarker:1"))
    table.section("Bar, swatch, marker, pointer")
    for channel, name in enumerate("RGB"):
        for web_safe, mode in ((0, "normal"), (1, "web-safe")):
            table.figures(f"bar {name}, {mode}",
                          bench(f"channelBar/channel:{channel}/webSafe:{web_safe}"))
    table.figures("swatch", bench("swatch"))
    table.figures("map marker", bench("mapMarker"))
    table.figures("slider pointer", bench("slidePointer"))

    table.section("End to end, offscreen: a QTest event until every changed widget has painted")
    pairs = (
        ("map drag step", "mapDragStep", "QColorDialog 2-D picker drag step",
         "colourDialog2DPickerDragStep", (1, 2)),
        ("slider drag step", "sliderDragStep", "QColorDialog luminance bar drag step",
         "colourDialogLuminanceBarDragStep", (1, 2)),
        ("keystroke in a decimal field (R, selected)", "decimalFieldKeystroke",
         "QColorDialog HTML field keystroke", "colourDialogHtmlKeystroke", SCALES),
        ("keystroke in the hex field", "hexFieldKeystroke", "QColorDialog HTML field keystroke",
         "colourDialogHtmlKeystroke", SCALES),
    )
    for ours_label, ours_name, peer_label, peer_name, target_scales in pairs:
        ours = bench(ours_name)
        peer = bench(peer_name)
        table.figures(ours_label, ours, linear=True)
        table.figures(peer_label, peer)
        table.ratios("ours ÷ QColorDialog", divide(ours, peer), target=0.5,
                     target_scales=target_scales)
    table.figures("slider click (press and release: the map at full detail)",
                  bench("sliderClick"))

    table.section("Under Xvfb, real XTest input: CPU time of the whole process per step")
    for part, label, peer_label, target in (
        ("map", "map drag move", "QColorDialog 2-D picker", 0.6),
        ("bar", "slider drag move", "QColorDialog luminance bar", 0.6),
        ("decimal", "keystroke in the red field", "QColorDialog HTML field", 0.85),
        ("hex", "keystroke in the hex field", "QColorDialog HTML field", 0.75),
    ):
        peer_part = "html" if part in ("decimal", "hex") else part

        def steps(name, step_part=part):
            return {scale: step.get((scale, f"{name}-{step_part}")) for scale in SCALES}

        ours = steps("ours")
        peer = steps("dialog", peer_part)
        plain = steps("floor")
        table.figures(f"{label}, ours", ours, linear=True, growth_limit=6)
        table.figures(f"{label}, {peer_label}", peer)
        table.ratios("ours ÷ QColorDialog", divide(ours, peer), target=target,
                     target_scales=(1, 2))
        table.figures(f"{label}, floor (plain Qt, the visible change only)", plain)
        table.ratios("floor ÷ QColorDialog", divide(plain, peer))
        table.ratios("ours ÷ floor", divide(ours, plain))
        # On the idle window no field takes a key: one row stands for both fields.
        if part != "hex":
            idle = steps("idle")
            table.figures(f"{label}, idle (the same events, nothing drawn)", idle)
            table.ratios("idle ÷ QColorDialog", divide(idle, peer))
        if part == "decimal":
            continue
        for name, what in GTK_STEPS[part]:
            theirs = steps(name)
            table.figures(f"{label}, {name} ({what})", theirs)
            table.ratios(f"ours ÷ {name}", divide(ours, theirs))

    table.section("Input rates (bench_input_rate): CPU per second of dragging, whole process, "
                  "counted and divided over the same window")
    for part, label in (("map", "2-D area drag"), ("bar", "slider drag")):
        for rate in RATES:
            def cpu(name, rate=rate, part=part):
                return {scale: rates.get((scale, f"{name}-{part}", rate), {}).get("cpu")
                        for scale in SCALES}
            ours = cpu("ours")
            dialog = cpu("dialog")
            gtk = {name: cpu(name) for name in ("gcolor3", "gpick")}
            cheaper = {scale: min((g[scale] for g in gtk.values() if g[scale]), default=None)
                       for scale in SCALES}
            table.figures(f"{label} at {rate} Hz, ours", ours, unit="ms per s")
            unpaced = cpu("unpaced")
            table.figures(f"{label} at {rate} Hz, ours unpaced", unpaced, unit="ms per s")
            table.ratios("ours ÷ ours unpaced", divide(ours, unpaced))
            table.figures(f"{label} at {rate} Hz, QColorDialog", dialog, unit="ms per s")
            for name, what in GTK_STEPS[part]:
                table.figures(f"{label} at {rate} Hz, {name} ({what})", gtk[name],
                              unit="ms per s")
            targets = RATE_TARGETS.get(rate, {})
            table.ratios("ours ÷ QColorDialog", divide(ours, dialog),
                         target=targets.get("dialog"), target_scales=(1, 2))
            table.ratios("ours ÷ the cheaper of gcolor3 and gpick", divide(ours, cheaper),
                         target=targets.get("cheaper"), target_scales=(1, 2))
            for name in gtk:
                table.ratios(f"ours ÷ {name}", divide(ours, gtk[name]),
                             target=targets.get("each"), target_scales=(1, 2))

            def withServer(name, rate=rate, part=part):
                both = {}
                for scale in SCALES:
                    figures = rates.get((scale, f"{name}-{part}", rate))
                    both[scale] = figures["cpu"] + figures["server"] if figures else None
                return both
            oursAll = withServer("ours")
            table.figures(f"{label} at {rate} Hz, ours and the X server", oursAll,
                          unit="ms per s")
            table.ratios("the same ÷ QColorDialog's and the X server",
                         divide(oursAll, withServer("dialog")))
            for name in gtk:
                table.ratios(f"the same ÷ {name}'s and the X server",
                             divide(oursAll, withServer(name)))

    table.section("Whole process under Xvfb, beside a bare Qt Widgets window of the same size")
    for what, figures, unit, target in (
        ("peak resident memory", startup["memory"], "MiB", {1: 1.2, 2: 1.3}),
        ("CPU time from exec to the first painted frame", startup["cpu"], "ms", None),
        ("wall time from exec to the first painted frame", startup["wall"], "ms", None),
    ):
        ours = {scale: figures.get((scale, "picker")) for scale in SCALES}
        bare = {scale: figures.get((scale, "bare")) for scale in SCALES}
        label = {scale: figures.get((scale, "label")) for scale in SCALES}
        plain = {scale: figures.get((scale, "floor")) for scale in SCALES}
        table.figures(f"{what}, ours", ours, unit=unit)
        table.figures(f"{what}, bare window", bare, unit=unit)
        table.ratios("ours ÷ bare", divide(ours, bare), target=target)
        table.figures(f"{what}, bare window with one label", label, unit=unit)
        table.ratios("bare with one label ÷ bare", divide(label, bare))
        table.figures(f"{what}, floor window (the same window's controls, plain Qt)", plain,
                      unit=unit)
        table.ratios("floor ÷ bare", divide(plain, bare))
        table.ratios("ours ÷ floor", divide(ours, plain))
    table.print()

    for (scale, name, what), (unchanged, checked) in sorted(failed.items()):
        verdict = "FAILED, no figure" if unchanged == checked else "those runs left out"
        print(f"\n{name} at scale {scale}, {what}: the preview did not change in {unchanged} of "
              f"{checked} runs ({verdict}).")

    print()
    print("Input rates: medians per drag, scales 1 / 2. CPU per second: the CPU time of the "
          "program (and of the X server) from the first motion to the end of the 150 ms after "
          "the last, divided by that same window; CPU per frame: over the frames of that "
          "window; frames per second: the intervals between the frames that began from the "
          "first motion to the last, over the time from the first of those frames to the last "
          "(the reciprocal of their mean interval); the frame interval: the time between two of those frames (a "
          "frame: one XDamage report of the window, with those within a millisecond after "
          "it):")
    print()
    print("| part | rate | program | CPU per s (ms) | X server CPU per s (ms) | frames per s "
          "| frame interval median (ms) | frame interval p95 (ms) | CPU per frame (µs) "
          "| late motions (most in a drag) | runs |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for part, label in (("map", "2-D area"), ("bar", "slider")):
        for rate in RATES:
            for name in PROGRAMS:
                cells = [rates.get((scale, f"{name}-{part}", rate)) for scale in (1, 2)]
                def both(field, cells=cells):
                    return " / ".join(
                        "–" if not c else str(c[field]) if field in ("late", "runs")
                        else number(c[field]) for c in cells)
                print(f"| {label} | {rate} Hz | {PROGRAM_NAMES.get(name, name)} | {both('cpu')} "
                      f"| {both('server')} | {both('frames')} | {both('interval')} "
                      f"| {both('interval_p95')} | {both('per_frame')} | {both('late')} "
                      f"| {both('runs')} |")

    print()
    print_latency(rates)
    print()
    print_server_steps(step, server)
    print()

    print("Paint events per widget for one step (offscreen):")
    for scale in SCALES:
        text = (results / f"paints-{scale}.txt").read_text().strip()
        for line in text.split("\n"):
            print(f"- scale {scale}, {line}")


if __name__ == "__main__":
    main()
