#!/usr/bin/python3
"""`cmake --install` into a temporary prefix, moved elsewhere as a whole, gives a game that
finds everything from its own place.

    install_test.py CMAKE BUILD_DIR"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import installed_game  # noqa: E402

CMAKE, BUILD = sys.argv[1], sys.argv[2]


class InstalledGame(unittest.TestCase):
    def test_a_moved_prefix_plays_from_its_own_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            staged = pathlib.Path(tmp) / "staged"
            # The install writes its list into the build folder, where the list of a real
            # install is what uninstalling reads: that one is put back.
            manifest = pathlib.Path(BUILD) / "install_manifest.txt"
            kept = manifest.read_bytes() if manifest.exists() else None
            try:
                r = subprocess.run([CMAKE, "--install", BUILD, "--prefix", str(staged)],
                                   capture_output=True, text=True, timeout=300)
            finally:
                if kept is None:
                    manifest.unlink(missing_ok=True)
                else:
                    manifest.write_bytes(kept)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            prefix = pathlib.Path(tmp) / "moved" / "elsewhere"
            prefix.parent.mkdir()
            staged.rename(prefix)
            binary, module = installed_game.check_files(self, prefix, "bin")
            installed_game.check_runs(self, prefix, binary, module)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
