#!/usr/bin/env python3
"""Runs clang-tidy (.clang-tidy) over every source file of the game, its tools, tests, benchmarks
and fuzz targets, using the compile commands of a build folder (build-test/ by default), and
fails on any finding.

A file found clean is remembered by the hash of what clang-tidy would read: every file the
compiler read for it (listed in the build's dependency file, or failing that its preprocessed
text), with the checkout's path taken out, its compile flags, the checks and the clang-tidy
version. A later run, in this clone or another, skips such files, so
only changed code is analysed again. Findings are never remembered.

    tools/tidy.py [BUILD_DIR] [--beside-until FILE]
        the cache: $DORVELA_TIDY_CACHE, else ~/.cache/dorvela-tidy; with --beside-until, the
        analysis runs at the lowest priority (beside other work) until FILE exists
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OURS = re.compile(re.escape(str(ROOT)) + r"/(src|app|tests|bench|tools|fuzz)/")
FINDING = re.compile(r"(warning|error): ")
TIDY = "clang-tidy-14"
FORGET_AFTER_DAYS = 30


def cache_dir():
    default = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "dorvela-tidy"
    path = Path(os.environ.get("DORVELA_TIDY_CACHE", default))
    path.mkdir(parents=True, exist_ok=True)
    return path


def compile_arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def without_output(arguments):
    """The compile line without its object file and -c: what the preprocessor is given."""
    kept, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument == "-o":
            skip = True
        elif argument != "-c":
            kept.append(argument)
    return kept


def checks_text():
    """Every .clang-tidy of the tree: a change to any of them analyses everything again."""
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "--", ".clang-tidy", "*/.clang-tidy"],
                            capture_output=True, text=True, check=True).stdout.split()
    return "\n".join(name + "\n" + (ROOT / name).read_text() for name in sorted(listed))


class Priority:
    """Lowest priority while other work runs beside; normal once that work is done."""

    def __init__(self, until):
        self.until = Path(until) if until else None

    def command(self, arguments):
        if self.until and not self.until.exists():
            return ["nice", "-n", "19"] + arguments
        return arguments


FILE_DIGESTS = {}


def file_digest(path):
    """The hash of a file's bytes, once per run: many files include the same headers."""
    digest = FILE_DIGESTS.get(path)
    if digest is None:
        digest = FILE_DIGESTS[path] = hashlib.sha256(Path(path).read_bytes()).hexdigest()
    return digest


def dependencies(entry):
    """The files the last build of this entry read (its make-style .d file), or None when there
    is no such file or the source changed after it was written."""
    arguments = compile_arguments(entry)
    named = [arguments[i + 1] for i, a in enumerate(arguments[:-1]) if a in ("-MF", "-o")]
    if not named:
        return None
    directory = Path(entry["directory"])
    depfile = directory / (named[0] if "-MF" in arguments else named[0] + ".d")
    source = directory / entry["file"]
    try:
        if depfile.stat().st_mtime < source.stat().st_mtime:
            return None
        text = depfile.read_text()
    except OSError:
        return None
    text = text.replace("\\\n", " ").split(":", 1)[-1]
    names = [name.replace("\\ ", " ") for name in re.split(r"(?<!\\)\s+", text) if name]
    return [str((directory / name).resolve()) for name in names]


def fingerprint_from_dependencies(entry, common):
    """The key from every file the compiler read for this entry, as the build's dependency file
    lists them; None when there is no such list to trust."""
    read = dependencies(entry)
    if read is None:
        return None
    root = str(ROOT).encode()
    digest = hashlib.sha256(common + b"\0dependencies")
    digest.update(" ".join(without_output(compile_arguments(entry))).encode().replace(root, b"@"))
    try:
        for path in read:
            digest.update(path.encode().replace(root, b"@") + file_digest(path).encode())
    except OSError:
        return None  # a file it read has gone
    return digest.hexdigest()


def fingerprint_from_preprocessor(entry, common, priority):
    """The key from the entry's preprocessed text; None when it does not preprocess (clang-tidy
    will say what is wrong)."""
    arguments = without_output(compile_arguments(entry))
    preprocessed = subprocess.run(priority.command(arguments + ["-E", "-o", "-"]),
                                  cwd=entry["directory"], capture_output=True, check=False)
    if preprocessed.returncode != 0:
        return None
    root = str(ROOT).encode()
    digest = hashlib.sha256(common)
    digest.update(" ".join(arguments).encode().replace(root, b"@"))
    digest.update(preprocessed.stdout.replace(root, b"@"))
    return digest.hexdigest()


def tidy(entry, key, build, cache, common, priority):
    if key is None:
        key = fingerprint_from_preprocessor(entry, common, priority)
    marker = cache / key if key else None
    if marker and marker.exists():
        marker.touch()
        return entry["file"], None
    result = subprocess.run(priority.command([TIDY, "-p", str(build), "--quiet", entry["file"]]),
                            capture_output=True, text=True, check=False)
    findings = [line for line in (result.stdout + result.stderr).splitlines()
                if FINDING.search(line)]
    if result.returncode != 0 and not findings:
        findings = [entry["file"] + ": clang-tidy failed: " + result.stderr.strip()[-400:]]
    if not findings and marker:
        marker.touch()
    return entry["file"], findings


def forget_old(cache):
    oldest = time.time() - FORGET_AFTER_DAYS * 86400
    for marker in cache.iterdir():
        if marker.stat().st_mtime < oldest:
            marker.unlink(missing_ok=True)


def main():
    arguments = sys.argv[1:]
    until = None
    if "--beside-until" in arguments:
        at = arguments.index("--beside-until")
        until = arguments[at + 1]
        del arguments[at:at + 2]
    build = Path(arguments[0] if arguments else "build-test").resolve()
    priority = Priority(until)
    database = build / "compile_commands.json"
    if not database.exists():
        print(f"tidy: no {database}; configure {build.name} first", file=sys.stderr)
        return 2
    entries = [e for e in json.loads(database.read_text()) if OURS.match(e["file"])]
    version = subprocess.run([TIDY, "--version"], capture_output=True, text=True).stdout
    common = (version + checks_text()).encode()
    cache = cache_dir()
    jobs = len(os.sched_getaffinity(0))
    findings, analysed = set(), 0
    # Keys from dependency files are plain Python work, quickest on one thread (threads would
    # only fight over the interpreter); the rest is the preprocessor's and clang-tidy's.
    keys = [fingerprint_from_dependencies(entry, common) for entry in entries]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = [pool.submit(tidy, entry, key, build, cache, common, priority)
                for entry, key in zip(entries, keys)]
        for run in concurrent.futures.as_completed(runs):
            _, found = run.result()
            if found is not None:
                analysed += 1
                findings.update(found)
    forget_old(cache)
    if findings:
        print("\n".join(sorted(findings)), file=sys.stderr)
        print("tidy: findings above", file=sys.stderr)
        return 1
    print(f"tidy: clean ({len(entries)} files, {analysed} analysed, "
          f"{len(entries) - analysed} unchanged since a clean run)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
