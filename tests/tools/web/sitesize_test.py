#!/usr/bin/python3
"""The first-load report counts what a compressing server sends, and fails over the goal."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[3] / "tools/web/sitesize.py"


class SiteSize(unittest.TestCase):
    def test_the_goal_is_held_against_the_gzipped_total(self):
        cases = [
            # (files, limit in MB, exit status)
            ({"a.wasm": os.urandom(1_100_000)}, 1, 1),  # incompressible: 1.1 MB sent
            ({"a.wasm": os.urandom(1_100_000)}, 2, 0),
            ({"a.data": bytes(5_000_000)}, 1, 0),  # 5 MB of zeros: a few kB sent
            # Files in subfolders count too.
            ({"a.js": os.urandom(600_000), "sub/b.data": os.urandom(600_000)}, 1, 1),
        ]
        for files, limit, status in cases:
            with self.subTest(files=list(files), limit=limit), tempfile.TemporaryDirectory() as d:
                for name, data in files.items():
                    (pathlib.Path(d) / name).parent.mkdir(parents=True, exist_ok=True)
                    (pathlib.Path(d) / name).write_bytes(data)
                r = subprocess.run([str(TOOL), d, "--limit", str(limit)], capture_output=True,
                                   text=True, timeout=60)
                self.assertEqual(r.returncode, status, r.stdout + r.stderr)
                self.assertIn("first load", r.stdout)

    def test_writes_gzip_files_that_unpack_to_the_originals(self):
        import gzip
        with tempfile.TemporaryDirectory() as d:
            (pathlib.Path(d) / "index.html").write_text("<p>runway</p>" * 100)
            r = subprocess.run([str(TOOL), d, "--write-gz"], capture_output=True, timeout=60)
            self.assertEqual(r.returncode, 0)
            packed = (pathlib.Path(d) / "index.html.gz").read_bytes()
            self.assertEqual(gzip.decompress(packed).decode(), "<p>runway</p>" * 100)
            # A second run does not count or pack the .gz files.
            r = subprocess.run([str(TOOL), d, "--write-gz"], capture_output=True, text=True,
                               timeout=60)
            self.assertNotIn("index.html.gz", r.stdout)
            self.assertFalse((pathlib.Path(d) / "index.html.gz.gz").exists())


if __name__ == "__main__":
    sys.exit(unittest.main())
