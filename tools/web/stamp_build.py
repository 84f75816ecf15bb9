#!/usr/bin/env python3
"""Writes the page's service worker for the build in WWW: the build id is a hash of every file
the page may load, so any change to any of them makes a new, whole offline set."""
import hashlib
import json
import os
import sys

PAGE = ['./', 'index.html', 'phone.js', 'manifest.webmanifest', 'icon.svg', 'icons/icon_180.png',
        'icons/icon_192.png', 'icons/icon_512.png', 'icons/icon_maskable_512.png']
GAME = ['.js', '.wasm', '.data']


def main():
    www, template = sys.argv[1], sys.argv[2]
    files = {'page': PAGE}
    for stem in ('dorvela', 'dorvela-test'):
        files[stem] = [stem + ext for ext in GAME]
    digest = hashlib.sha256()
    for name in sorted({f for group in files.values() for f in group if f != './'}):
        path = os.path.join(www, name)
        if not os.path.exists(path):
            sys.exit(f'stamp_build: {path} is missing')
        digest.update(name.encode())
        with open(path, 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding='utf-8') as f:
        text = f.read()
    text = text.replace('@BUILD_ID@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(files))
    with open(os.path.join(www, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
