#!/usr/bin/env python3
"""Stamps the build in WWW: the page learns the sizes of the game's files (its loading bar
counts the bytes as they arrive, whatever encoding carried them), then the page's service worker
gets the build id, a hash of every file the page may load, so any change to any of them makes a
new, whole offline set."""
import hashlib
import json
import os
import re
import sys

PAGE = ['./', 'index.html', 'phone.js', 'manifest.webmanifest', 'icon.svg', 'icons/icon_180.png',
        'icons/icon_192.png', 'icons/icon_512.png', 'icons/icon_maskable_512.png']
GAME = ['.js', '.wasm', '.data']
SIZES = re.compile(r"<meta name=\"dorvela-sizes\" content='[^']*'>")


def stamp_sizes(www, files):
    page = os.path.join(www, 'index.html')
    sizes = {f: os.path.getsize(os.path.join(www, f)) for stem in ('dorvela', 'dorvela-test')
             for f in files[stem]}
    with open(page, encoding='utf-8') as f:
        text = f.read()
    stamped = SIZES.sub(f"<meta name=\"dorvela-sizes\" content='{json.dumps(sizes)}'>", text)
    if stamped != text:  # unchanged, the page keeps its time (and its compressed copies)
        with open(page, 'w', encoding='utf-8') as f:
            f.write(stamped)


def main():
    www, template = sys.argv[1], sys.argv[2]
    files = {'page': PAGE}
    for stem in ('dorvela', 'dorvela-test'):
        files[stem] = [stem + ext for ext in GAME]
    for name in sorted({f for group in files.values() for f in group if f != './'}):
        if not os.path.exists(os.path.join(www, name)):
            sys.exit(f'stamp_build: {os.path.join(www, name)} is missing')
    stamp_sizes(www, files)
    digest = hashlib.sha256()
    for name in sorted({f for group in files.values() for f in group if f != './'}):
        digest.update(name.encode())
        with open(os.path.join(www, name), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding='utf-8') as f:
        text = f.read()
    text = text.replace('@BUILD_ID@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(files))
    worker = os.path.join(www, 'sw.js')
    if not os.path.exists(worker) or open(worker, encoding='utf-8').read() != text:
        with open(worker, 'w', encoding='utf-8') as f:
            f.write(text)


if __name__ == '__main__':
    main()
