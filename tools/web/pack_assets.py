#!/usr/bin/python3
"""Prepares what goes into the browser's data file, where every byte is a phone's download:
the generated assets the game loads (the sounds it plays as Ogg Vorbis without their WAV
sources, no previews, no home-screen icons), every PNG recompressed losslessly by optipng, and the two DejaVu
fonts cut down to the scripts the game writes in. The cut is checked: a character used in the
game's sources or content that the cut fonts lack stops the build.

Usage: pack_assets.py ASSETS OUT_ASSETS OUT_FONTS FONT_DIR SOURCE_DIR...   (Debian's python3:
fontTools comes from python3-fonttools)"""
import os
import shutil
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

FONTS = ('DejaVuSans.ttf', 'DejaVuSans-Bold.ttf')
# Latin with Turkish and its neighbours, combining marks, punctuation, currency (₺), letterlike
# signs, arrows, mathematical operators (∞, ×), geometric shapes, and the replacement character.
UNICODES = ('U+0020-024F,U+0300-036F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,'
            'U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+FFFD')
# What the game never loads: the previews, the WAV sources of the Ogg sounds, and the home-screen
# icons (the page serves its own copies).
LEFT_OUT = ('preview', 'app')


def up_to_date(target: Path, source: Path) -> bool:
    return target.exists() and target.stat().st_mtime >= source.stat().st_mtime


def copy_assets(source: Path, target: Path) -> None:
    wanted = set()
    for dirpath, dirnames, filenames in os.walk(source):
        dirnames[:] = [d for d in dirnames if d not in LEFT_OUT]
        for name in filenames:
            src = Path(dirpath) / name
            if src.suffix == '.wav' and src.with_suffix('.ogg').exists():
                continue
            dst = target / src.relative_to(source)
            wanted.add(dst)
            if up_to_date(dst, src):
                continue
            dst.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(src, dst)
            if dst.suffix == '.png':
                subprocess.run(['optipng', '-quiet', '-o2', '-strip', 'all', str(dst)], check=True)
    for dirpath, _, filenames in os.walk(target):
        for name in filenames:
            if Path(dirpath) / name not in wanted:
                os.remove(Path(dirpath) / name)


def characters_used(roots: list[Path]) -> set[str]:
    used = set()
    for root in roots:
        for path in root.rglob('*'):
            if path.suffix in ('.cpp', '.h', '.json') and path.is_file():
                used.update(c for c in path.read_text(encoding='utf-8') if ord(c) > 0x7e)
    return used


def cut_fonts(font_dir: Path, target: Path, text_roots: list[Path]) -> None:
    target.mkdir(parents=True, exist_ok=True)
    used = characters_used(text_roots)
    for name in FONTS:
        src, dst = font_dir / name, target / name
        if not up_to_date(dst, src) or not up_to_date(dst, Path(__file__)):
            subset.main([str(src), '--unicodes=' + UNICODES, '--layout-features=*',
                         '--notdef-outline', '--output-file=' + str(dst)])
        covered = {chr(code) for code in TTFont(dst).getBestCmap()}
        missing = sorted(used - covered)
        if missing:
            sys.exit(f'pack_assets: {name} as cut lacks {" ".join(missing)} '
                     f'({", ".join(f"U+{ord(c):04X}" for c in missing)}): widen UNICODES')


def main(argv: list[str]) -> None:
    source, target, fonts_out, font_dir = (Path(a) for a in argv[1:5])
    copy_assets(source, target)
    cut_fonts(font_dir, fonts_out, [Path(a) for a in argv[5:]])


if __name__ == '__main__':
    main(sys.argv)
