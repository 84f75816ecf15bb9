#!/usr/bin/env python3
"""Checks that the source folders of src/ form layers.

A file may include its own folder and the folders below it in LAYERS, never one above; the
engine (platform) includes no game folder. Each folder's dorvela_module(... DEPENDS ...) line in
CMakeLists.txt must name exactly the game folders its files include. Exits 1 on a breach.

    tools/check_layers.py               check
    tools/check_layers.py --counts      also print the folder-to-folder include counts
    tools/check_layers.py --cycles      also print the groups of files that include each other
                                        round in a circle (a class pair, header and source, is
                                        one file here); a report, not a breach
    tools/check_layers.py --root DIR    check another tree (src/ and CMakeLists.txt in DIR)
"""
import collections
import os
import re
import sys

# The layer order, lowest first: the one place it is written down.
LAYERS = [
    "platform",       # the engine
    "identity",       # the stored identities of cars, maps, suspensions and groups
    "ads",            # ad units and their managers
    "services",       # analytics, cross promotion, services content, haptics, the consent gate
    "audio",          # volumes and the game's sound sources
    "vehicle",        # the car's physics
    "customisation",  # modification groups
    "economy",        # wallet and balance labels
    "ui",             # fades and popups
    "gameplay",       # the run, cars, maps, pickups
    "missions",       # missions and their counters
    "screens",        # each screen's behaviour and widgets
    "scenes",         # the boot and game scenes, car and map builders
]

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
if "--root" in sys.argv:
    ROOT = os.path.abspath(sys.argv[sys.argv.index("--root") + 1])
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MODULE = re.compile(r"dorvela_module\((\w+)([^)]*)\)", re.S)


def included_folders():
    """{(from folder, to folder): count} and the breaches found on the way."""
    counts = collections.Counter()
    breaches = []
    rank = {name: i for i, name in enumerate(LAYERS)}
    for folder in sorted(os.listdir(SRC)):
        if not os.path.isdir(os.path.join(SRC, folder)):
            continue
        if folder not in rank:
            breaches.append(f"src/{folder}/ has no place in LAYERS of tools/check_layers.py")
            continue
        for d, _, names in os.walk(os.path.join(SRC, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(d, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    to = target.split("/", 1)[0]
                    if to == folder or to not in rank or not os.path.exists(os.path.join(SRC, target)):
                        continue
                    counts[(folder, to)] += 1
                    if rank[to] > rank[folder]:
                        rel = os.path.relpath(path, ROOT)
                        breaches.append(f"{rel} includes {target}: {to} is above {folder}")
    return counts, breaches


def declared_depends():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    declared = {}
    for name, args in MODULE.findall(text):
        words = args.split()
        deps = words[words.index("DEPENDS") + 1:] if "DEPENDS" in words else []
        declared[name] = {d for d in deps if d in LAYERS}
    return declared


def file_cycles():
    """Groups of files (header and source of a class as one) that reach each other by includes."""
    graph = collections.defaultdict(set)
    for d, _, names in os.walk(SRC):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(d, name)
            unit = re.sub(r"_web$", "", os.path.relpath(path, SRC).rsplit(".", 1)[0])
            with open(path, encoding="utf-8") as f:
                for target in INCLUDE.findall(f.read()):
                    if os.path.exists(os.path.join(SRC, target)):
                        other = target.rsplit(".", 1)[0]
                        if other != unit:
                            graph[unit].add(other)
    order, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(unit):  # Tarjan's strongly connected components
        order[unit] = low[unit] = len(order)
        stack.append(unit)
        on_stack.add(unit)
        for other in graph.get(unit, ()):
            if other not in order:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], order[other])
        if low[unit] == order[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for unit in sorted(graph):
        if unit not in order:
            visit(unit)
    return sorted(groups)


def main():
    counts, breaches = included_folders()
    declared = declared_depends()
    for folder in LAYERS:
        if not os.path.isdir(os.path.join(SRC, folder)):
            continue
        used = {to for (frm, to) in counts if frm == folder}
        if folder not in declared:
            breaches.append(f"CMakeLists.txt has no dorvela_module({folder} ...)")
            continue
        if folder != "platform":
            used.add("platform")  # every game folder stands on the engine
        for missing in sorted(used - declared[folder]):
            breaches.append(f"dorvela_module({folder}) does not declare {missing}, which it includes")
        for extra in sorted(declared[folder] - used):
            breaches.append(f"dorvela_module({folder}) declares {extra}, which it never includes")
    if "--counts" in sys.argv:
        for (frm, to), n in sorted(counts.items(), key=lambda kv: (LAYERS.index(kv[0][0]), LAYERS.index(kv[0][1]))):
            print(f"{frm:>14} -> {to:<14} {n:4}")
    if "--cycles" in sys.argv:
        for group in file_cycles():
            print("circle: " + " ".join(group))
    for line in breaches:
        print("layers: " + line, file=sys.stderr)
    if breaches:
        return 1
    print("layers: " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
