#!/usr/bin/python3
"""The Debian package: its control fields and file list, lintian, and the game unpacked
into a scratch root and played from there.

    package_test.py DEB"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import installed_game  # noqa: E402

DEB = pathlib.Path(sys.argv[1]).resolve()
EXPECTED_TAGS = HERE.parents[1] / "packaging/lintian-expected"

# What the game loads at run time by name, beside what it links: the picture decoder and
# the fonts its text is drawn with. Package names of Debian 12.
LOADED = ["libsdl2-image-2.0-0", "fonts-noto-core", "fonts-noto-cjk", "fonts-dejavu-core",
          "fonts-wqy-microhei"]
# What the binary and the network module link (dpkg-shlibdeps' share).
LINKED = ["libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libcurl4", "libpng16-16",
          "libfribidi0"]


def field(name):
    return subprocess.run(["dpkg-deb", "-f", str(DEB), name], capture_output=True, text=True,
                          check=True).stdout.strip()


def depends():
    """The package names of Depends, versions left out."""
    return [re.split(r"[\s(]", d.strip())[0] for d in field("Depends").split(",")]


class DebianPackage(unittest.TestCase):
    def test_control_fields(self):
        self.assertEqual(field("Package"), "runway-duel")
        self.assertEqual(field("Section"), "games")
        arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                              check=True).stdout.strip()
        self.assertEqual(field("Architecture"), arch)
        self.assertRegex(field("Maintainer"), r"^[^<>]+ <[^@<>\s]+@[^@<>\s]+>$")
        self.assertRegex(field("Version"), r"^\d+\.\d+\.\d+-\d+$")
        names = depends()
        for package in LOADED + LINKED:
            with self.subTest(depends=package):
                self.assertIn(package, names)
        self.assertEqual(len(names), len(set(names)), "a package named twice: " + field("Depends"))

    def test_depends_can_be_met_here(self):
        # apt works the installation out without making it: every name exists and fits.
        r = subprocess.run(["apt-get", "install", "-s", "-y", "--no-install-recommends", str(DEB)],
                           capture_output=True, text=True, timeout=300,
                           env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_file_list(self):
        listing = subprocess.run(["dpkg-deb", "-c", str(DEB)], capture_output=True, text=True,
                                 check=True).stdout.splitlines()
        files = {line.split()[-1].lstrip(".") for line in listing if not line.startswith("d")}
        for path in ["/usr/games/runway-duel", "/usr/share/doc/runway-duel/copyright",
                     "/usr/share/doc/runway-duel/changelog.Debian.gz",
                     "/usr/share/runway-duel/levels.json",
                     "/usr/share/applications/org.runwayduel.game.desktop",
                     "/usr/share/man/man6/runway-duel.6.gz"]:
            self.assertIn(path, files)
        self.assertEqual([f for f in files if not f.startswith("/usr/")], [])
        self.assertEqual([f for f in files if f.startswith("/usr/bin/")], [])
        for line in listing:
            with self.subTest(entry=line.split()[-1]):
                self.assertEqual(line.split()[1], "root/root")

    def test_lintian_reports_only_the_expected_tags(self):
        lintian = shutil.which("lintian")
        self.assertIsNotNone(lintian, "lintian is missing: run scripts/setup as root")
        expected = [line.strip() for line in EXPECTED_TAGS.read_text().splitlines()
                    if line.strip() and not line.startswith("#")]
        r = subprocess.run([lintian, "--fail-on", "error,warning", "--suppress-tags",
                            ",".join(expected), str(DEB)], capture_output=True, text=True,
                           timeout=600)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_the_unpacked_game_plays_from_its_scratch_root(self):
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["dpkg-deb", "-x", str(DEB), root], check=True)
            prefix = pathlib.Path(root) / "usr"
            binary, module = installed_game.check_files(self, prefix, "games")
            self.assertEqual(module.parent.parent.parent, prefix / "lib")
            installed_game.check_runs(self, prefix, binary, module)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
