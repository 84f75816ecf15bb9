#!/usr/bin/env python3
"""Writes FILE.gz (gzip -9) and, where Debian's brotli is installed, FILE.br (quality 11) beside
every file of the page in WWW that compresses, for a server to send as it is (serve.py does).
A copy is rewritten only when its file is newer; one that would not be smaller is not kept."""
import gzip
import os
import shutil
import subprocess
import sys

SUFFIXES = ('.js', '.wasm', '.data', '.html', '.svg', '.webmanifest', '.json')


def fresh(copy, source):
    return os.path.exists(copy) and os.stat(copy).st_mtime_ns >= os.stat(source).st_mtime_ns


def keep_if_smaller(copy, source):
    if os.path.getsize(copy) >= os.path.getsize(source):
        os.remove(copy)


def main():
    www = sys.argv[1]
    brotli = shutil.which('brotli')
    for name in sorted(os.listdir(www)):
        source = os.path.join(www, name)
        # The simulator (dorvela-node) never travels to a browser.
        if not name.endswith(SUFFIXES) or name.startswith('dorvela-node') or not os.path.isfile(source):
            continue
        if not fresh(source + '.gz', source):
            with open(source, 'rb') as f:
                data = f.read()
            with open(source + '.gz', 'wb') as out:
                out.write(gzip.compress(data, compresslevel=9, mtime=0))
            keep_if_smaller(source + '.gz', source)
        if brotli and not fresh(source + '.br', source):
            subprocess.run([brotli, '--force', '--no-copy-stat', '--quality=11', '--output=' + source + '.br', source], check=True)
            keep_if_smaller(source + '.br', source)


if __name__ == '__main__':
    main()
