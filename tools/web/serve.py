#!/usr/bin/env python3
"""Serves the browser build's folder: a small static server that names .wasm correctly."""
import argparse
import functools
import http.server
import os


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                      '.js': 'text/javascript', '.svg': 'image/svg+xml',
                      '.webmanifest': 'application/manifest+json'}

    def end_headers(self):
        # A new build must reach the player at once; nothing is kept stale.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        if os.environ.get('DORVELA_SERVE_LOG'):
            super().log_message(*args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--host', default='127.0.0.1', help='0.0.0.0 opens it to phones on this network')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--dir', default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        print(f'DORVELA: http://{args.host}:{args.port}/', flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
