#!/usr/bin/env python3
"""Copies the generated assets for the browser's data file. The two music loops are most of the
download, so the web copy plays them at 22.05 kHz (half the bytes; a phone speaker loses nothing
it could play). Everything else is copied as it is; the preview pictures stay out."""
import shutil
import sys
import warnings
import wave
from pathlib import Path

with warnings.catch_warnings():
    warnings.simplefilter('ignore', DeprecationWarning)  # still in Debian's Python 3.11
    import audioop

WEB_RATE = 22050


def resample(source: Path, target: Path) -> None:
    with wave.open(str(source), 'rb') as src:
        channels, width, rate = src.getnchannels(), src.getsampwidth(), src.getframerate()
        frames = src.readframes(src.getnframes())
    if rate > WEB_RATE:
        frames, _ = audioop.ratecv(frames, width, channels, rate, WEB_RATE, None)
        rate = WEB_RATE
    with wave.open(str(target), 'wb') as out:
        out.setnchannels(channels)
        out.setsampwidth(width)
        out.setframerate(rate)
        out.writeframes(frames)


def main(source: Path, target: Path) -> None:
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target, ignore=shutil.ignore_patterns('preview'))
    for music in (source / 'sounds').glob('music_*.wav'):
        resample(music, target / 'sounds' / music.name)


if __name__ == '__main__':
    main(Path(sys.argv[1]), Path(sys.argv[2]))
