#!/usr/bin/env python3
"""Writes FILE.gz (gzip -9) and, where Debian's brotli is installed, FILE.br (quality 11) beside
every file of the page in WWW that compresses, for a server to send as it is (serve.py does).
A copy is rewritten only when its file is newer; one that would not be smaller is not kept.

Compressing at these levels takes most of a rebuild's time, so each copy is also kept by the
hash of its source in a cache outside the checkout ($DORVELA_PRECOMPRESS_CACHE, else
~/.cache/dorvela-precompress): the same bytes (the game and the test build share their data
file, a later build or clone often has the same ones) are compressed once, and side by side."""
import concurrent.futures
import gzip
import hashlib
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

SUFFIXES = ('.js', '.wasm', '.data', '.html', '.svg', '.webmanifest', '.json')
FORGET_AFTER_DAYS = 30


def cache_dir():
    default = Path(os.environ.get('XDG_CACHE_HOME', Path.home() / '.cache')) / 'dorvela-precompress'
    path = Path(os.environ.get('DORVELA_PRECOMPRESS_CACHE', default))
    path.mkdir(parents=True, exist_ok=True)
    return path


def fresh(copy, source):
    return copy.exists() and copy.stat().st_mtime_ns >= source.stat().st_mtime_ns


def gzip_into(source, target):
    target.write_bytes(gzip.compress(source.read_bytes(), compresslevel=9, mtime=0))


def brotli_into(source, target):
    subprocess.run([shutil.which('brotli'), '--force', '--no-copy-stat', '--quality=11',
                    '--output=' + str(target), str(source)], check=True)


def compressed(source, suffix, encode, cache, digest):
    """The cached copy of `source` in one encoding, made once per content."""
    kept = cache / (digest + suffix)
    if not kept.exists():
        partial = kept.with_name(kept.name + f'.{os.getpid()}.part')
        encode(source, partial)
        os.replace(partial, kept)  # whole or not at all, whoever else compresses the same bytes
    kept.touch()
    return kept


def write_copy(source, suffix, kept):
    copy = source.with_name(source.name + suffix)
    if kept.stat().st_size < source.stat().st_size:
        shutil.copyfile(kept, copy)
    elif copy.exists():
        copy.unlink()


def forget_old(cache):
    oldest = time.time() - FORGET_AFTER_DAYS * 86400
    for kept in cache.iterdir():
        if kept.stat().st_mtime < oldest:
            kept.unlink(missing_ok=True)


def main():
    www = Path(sys.argv[1])
    cache = cache_dir()
    encodings = [('.gz', gzip_into)] + ([('.br', brotli_into)] if shutil.which('brotli') else [])
    jobs = []
    for source in sorted(www.iterdir()):
        # The simulator (dorvela-node) never travels to a browser.
        if not source.name.endswith(SUFFIXES) or source.name.startswith('dorvela-node') or not source.is_file():
            continue
        stale = [(suffix, encode) for suffix, encode in encodings
                 if not fresh(source.with_name(source.name + suffix), source)]
        if stale:
            digest = hashlib.sha256(source.read_bytes()).hexdigest()
            jobs += [(source, suffix, encode, digest) for suffix, encode in stale]
    # Each content once (the game and the test build share their data file), the big ones first
    # so the pool is not left waiting on one at the end.
    unique = {}
    for source, suffix, encode, digest in jobs:
        unique.setdefault((digest, suffix), (source, encode))
    order = sorted(unique.items(), key=lambda item: -item[1][0].stat().st_size)
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        made = {key: pool.submit(compressed, source, key[1], encode, cache, key[0])
                for key, (source, encode) in order}
        kept = {key: future.result() for key, future in made.items()}
    for source, suffix, _, digest in jobs:
        write_copy(source, suffix, kept[(digest, suffix)])
    forget_old(cache)


if __name__ == '__main__':
    main()
