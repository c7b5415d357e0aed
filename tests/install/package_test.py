#!/usr/bin/python3
"""The Debian package: its control fields and file list, lintian, the game unpacked into a
scratch root and played from there, and (as root, with debootstrap) the package installed
by apt into a fresh Debian root, started from its menu entry, and purged.

    package_test.py DEB

RD_DEBIAN_MIRROR names the mirror the fresh root is made from (default deb.debian.org)."""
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


def os_release(key):
    for line in pathlib.Path("/etc/os-release").read_text().splitlines():
        if line.startswith(key + "="):
            return line.split("=", 1)[1].strip('"')
    return ""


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


class FreshDebianRoot(unittest.TestCase):
    """What a player on a fresh Debian machine sees: apt installs the package with what it
    depends on, the menu finds the entry and its icon, the entry's command starts the game
    with its content found, and a purge leaves none of the package's files.

    The root has no /proc mounted, as some sandboxes do not: the game cannot ask where its
    binary is there, and finds its content under the prefix it was built for."""

    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("needs root (debootstrap and chroot)")
        self.debootstrap = shutil.which("debootstrap") or "/usr/sbin/debootstrap"
        self.assertTrue(os.access(self.debootstrap, os.X_OK),
                        "debootstrap is missing: run scripts/setup as root")

    def chroot(self, root, script, timeout=900):
        env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND": "noninteractive",
               "LANG": "C.UTF-8", "HOME": "/root"}
        r = subprocess.run(["chroot", root, "sh", "-ec", script], capture_output=True, text=True,
                           timeout=timeout, env=env)
        self.assertEqual(r.returncode, 0, f"{script}\n{r.stdout[-3000:]}{r.stderr[-3000:]}")
        return r.stdout

    def test_installs_starts_from_the_menu_and_purges(self):
        suite = os_release("VERSION_CODENAME") or "bookworm"
        mirror = os.environ.get("RD_DEBIAN_MIRROR", "http://deb.debian.org/debian")
        with tempfile.TemporaryDirectory(dir="/var/tmp") as scratch:
            root = os.path.join(scratch, "root")
            r = subprocess.run([self.debootstrap, "--variant=minbase", suite, root, mirror],
                               capture_output=True, text=True, timeout=900)
            self.assertEqual(r.returncode, 0, r.stdout[-3000:] + r.stderr[-3000:])
            shutil.copy("/etc/resolv.conf", os.path.join(root, "etc/resolv.conf"))
            shutil.copy(DEB, os.path.join(root, "tmp/game.deb"))

            self.chroot(root, "apt-get update -qq; apt-get install -y -qq "
                              "--no-install-recommends /tmp/game.deb >/dev/null")
            owned = [p for p in self.chroot(root, "dpkg -L runway-duel").splitlines()
                     if os.path.isfile(os.path.join(root, p.lstrip("/")))]
            self.assertIn("/usr/games/runway-duel", owned)

            # The menu's view: the entry where desktops look, its icon in the theme.
            entry = installed_game.desktop_entry(
                os.path.join(root, "usr/share/applications", installed_game.APP_ID + ".desktop"))
            icon = os.path.join(root, "usr/share/icons/hicolor/48x48/apps",
                                entry["Icon"] + ".png")
            self.assertEqual(installed_game.png_header(icon)[:2], (48, 48))

            # A player's login starts the entry's command, found on their PATH.
            self.chroot(root, "useradd -m player")
            command = entry["Exec"].replace("%U", "").replace("%F", "").strip()
            out = self.chroot(root, "su - player -c 'command -v %s; SDL_VIDEODRIVER=dummy "
                                    "SDL_AUDIODRIVER=dummy %s --screenshot /tmp/menu.png "
                                    "--after 1 --verbose 2>&1'" % (command.split()[0], command))
            self.assertIn("/usr/games/runway-duel\n", out)
            self.assertIn("content from /usr/share/runway-duel\n", out)
            self.assertEqual(installed_game.png_header(os.path.join(root, "tmp/menu.png"))[:2],
                             (540, 960))

            self.chroot(root, "apt-get purge -y -qq runway-duel >/dev/null")
            left = [p for p in owned if os.path.lexists(os.path.join(root, p.lstrip("/")))]
            self.assertEqual(left, [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
