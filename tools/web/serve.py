#!/usr/bin/env python3
"""Serves the browser build's folder: a small static server that names .wasm correctly, sends the
precompressed copy of a file (FILE.br or FILE.gz, written by precompress.py) to a browser that
takes it, and answers a revalidation with 304 when the file is unchanged."""
import argparse
import email.utils
import functools
import hashlib
import http.server
import json
import os
import threading
import time
import urllib.parse

# Most preferred first; a copy is sent only while it is newer than its file.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Handler(http.server.SimpleHTTPRequestHandler):
    # HTTP/1.1: browsers revalidate with the ETag (a bodiless 304) only for 1.1 responses.
    protocol_version = 'HTTP/1.1'
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                      '.js': 'text/javascript', '.svg': 'image/svg+xml',
                      '.webmanifest': 'application/manifest+json'}
    log_file = None
    log_lock = threading.Lock()
    rate = 0       # bytes per second over the one link all responses share; 0: as fast as it goes
    latency = 0.0  # seconds before each response starts, a round trip's worth
    link_free_at = 0.0
    link_lock = threading.Lock()

    def copyfile(self, source, outputfile):
        if not self.rate:
            return super().copyfile(source, outputfile)
        chunk = max(1024, self.rate // 20)
        while block := source.read(chunk):
            with Handler.link_lock:  # the block's turn on the shared link
                start = max(time.monotonic(), Handler.link_free_at)
                done = Handler.link_free_at = start + len(block) / self.rate
            time.sleep(max(0.0, done - time.monotonic()))
            outputfile.write(block)

    def accepted(self):
        header = self.headers.get('Accept-Encoding', '')
        return {part.split(';')[0].strip() for part in header.split(',')}

    def variant(self, path):
        """The file to send for PATH and its Content-Encoding (None for the file itself)."""
        accepted = self.accepted()
        mtime = os.stat(path).st_mtime_ns
        for name, suffix in ENCODINGS:
            copy = path + suffix
            if name in accepted and os.path.isfile(copy) and os.stat(copy).st_mtime_ns >= mtime:
                return copy, name
        return path, None

    def send_head(self):
        if self.latency:
            time.sleep(self.latency)
        self.sent = None  # what the log records for this request, set before its status goes out
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?')[0].endswith('/'):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            self.send_error(404, 'File not found')
            return None
        body, encoding = self.variant(path)
        stat = os.stat(body)
        tag = '"' + hashlib.sha1(f'{body}:{stat.st_mtime_ns}:{stat.st_size}'.encode()).hexdigest()[:20] + '"'
        if tag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            self.sent = (304, 0, encoding)
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        f = open(body, 'rb')
        self.sent = (200, stat.st_size if self.command == 'GET' else 0, encoding)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('ETag', tag)
        self.end_headers()
        return f

    def end_headers(self):
        # A new build must reach the player at once: every use asks whether the file changed.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_request(self, code='-', size='-'):
        status, sent, encoding = getattr(self, 'sent', None) or (code, 0, None)
        if self.log_file:
            line = json.dumps({'method': self.command, 'path': urllib.parse.urlsplit(self.path).path,
                               'status': int(status) if str(status).isdigit() or isinstance(status, int) else 0, 'bytes': sent, 'encoding': encoding})
            with self.log_lock, open(self.log_file, 'a', encoding='utf-8') as out:
                out.write(line + '\n')
        if os.environ.get('DORVELA_SERVE_LOG'):
            super().log_request(code, size)

    def log_message(self, *args):
        if os.environ.get('DORVELA_SERVE_LOG'):
            super().log_message(*args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--host', default='127.0.0.1', help='0.0.0.0 opens it to phones on this network')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--dir', default=os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument('--log', help='appends one JSON line per request: path, status, body bytes sent')
    parser.add_argument('--slow', metavar='KBPS,MS', help='a slow phone network: each response at '
                        'KBPS kilobytes per second after a round trip of MS milliseconds')
    args = parser.parse_args()
    Handler.log_file = args.log
    if args.slow:
        kbps, ms = (float(v) for v in args.slow.split(','))
        Handler.rate, Handler.latency = int(kbps * 1024), ms / 1000
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        print(f'DORVELA: http://{args.host}:{args.port}/', flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
