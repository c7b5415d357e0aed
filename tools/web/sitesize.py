#!/usr/bin/python3
"""Reports how much the browser downloads on the first load of the site folder.

    tools/web/sitesize.py SITE [--limit MB] [--write-gz]

One line per file of SITE (its subfolders included): its size and its size gzipped at
level 9, as a server that compresses sends it; then the total. With --limit, exits 1
when the gzipped total is over MB megabytes (10^6 bytes). With --write-gz, leaves a
FILE.gz beside each file for a server that sends pre-compressed files.
"""
import argparse
import gzip
import pathlib
import sys


def gzipped(data):
    # mtime 0: the same file gives the same bytes on every build.
    return gzip.compress(data, compresslevel=9, mtime=0)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("site", type=pathlib.Path)
    p.add_argument("--limit", type=float, help="fail over this many MB gzipped")
    p.add_argument("--write-gz", action="store_true", help="write FILE.gz beside each file")
    a = p.parse_args(argv)
    if not a.site.is_dir():
        print(f"sitesize: {a.site} is not a folder", file=sys.stderr)
        return 2
    files = sorted(f for f in a.site.rglob("*") if f.is_file() and f.suffix != ".gz")
    raw_total = gz_total = 0
    for f in files:
        data = f.read_bytes()
        packed = gzipped(data)
        if a.write_gz:
            f.with_name(f.name + ".gz").write_bytes(packed)
        raw_total += len(data)
        gz_total += len(packed)
        print(f"  {str(f.relative_to(a.site)):<20} {len(data):>10,} bytes {len(packed):>10,} gzipped")
    print(f"  {'first load':<20} {raw_total:>10,} bytes {gz_total:>10,} gzipped")
    if a.limit is not None and gz_total > a.limit * 1e6:
        print(f"sitesize: the first load is {gz_total / 1e6:.2f} MB gzipped, over the "
              f"{a.limit:g} MB goal", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
