"""Checks of an installed game under a prefix, shared by the install and package tests.

What is looked for comes from the install layout the README's "Installing" describes:
the binary in <prefix>/<bin>, the content in share/runway-duel, the network module in
its own folder below lib, the menu entry, its AppStream data, the icon in the hicolor
theme at the usual sizes and the manual page."""
import gzip
import os
import pathlib
import shutil
import struct
import subprocess
import tempfile

APP_ID = "org.runwayduel.game"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
MODULE = "librunway-duel-http.so"
# No server answers on the discard port of the loopback; the game tries it and plays on.
CLOSED_SERVER = "http://127.0.0.1:9"


def png_header(path):
    """(width, height, colour type) of a PNG file."""
    data = pathlib.Path(path).read_bytes()[:26]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG")
    width, height = struct.unpack(">II", data[16:24])
    return width, height, data[25]


def desktop_entry(path):
    entry = {}
    for line in pathlib.Path(path).read_text().splitlines():
        if "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            entry[key.strip()] = value.strip()
    return entry


def run_game(binary, *args, timeout=300):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return subprocess.run([str(binary), *args], capture_output=True, text=True,
                          timeout=timeout, env=env)


def check_files(test, prefix, bindir):
    """The installed files, each where a desktop and a manual reader look for it."""
    prefix = pathlib.Path(prefix)
    binary = prefix / bindir / "runway-duel"
    test.assertTrue(os.access(binary, os.X_OK), f"{binary} is not an executable")
    test.assertTrue((prefix / "share/runway-duel/levels.json").is_file())
    test.assertTrue((prefix / "share/runway-duel/settings.json").is_file())
    modules = sorted((prefix / "lib").glob(f"**/runway-duel/{MODULE}"))
    test.assertEqual(len(modules), 1, f"one network module below {prefix}/lib: {modules}")

    desktop = prefix / "share/applications" / f"{APP_ID}.desktop"
    entry = desktop_entry(desktop)
    test.assertEqual(entry.get("Exec", "").split()[0], "runway-duel")
    test.assertEqual(entry.get("Icon"), APP_ID)
    test.assertIn("Game", entry.get("Categories", "").split(";"))
    for size in ICON_SIZES:
        icon = prefix / f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"
        with test.subTest(icon=size):
            # Square, of its folder's size, with an alpha channel (colour type 6).
            test.assertEqual(png_header(icon), (size, size, 6))

    metainfo = prefix / "share/metainfo" / f"{APP_ID}.metainfo.xml"
    text = metainfo.read_text()
    test.assertIn(f"<id>{APP_ID}</id>", text)
    test.assertIn(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>', text)
    test.assertNotIn("@", text, "a placeholder was left unfilled")

    page = gzip.decompress((prefix / "share/man/man6/runway-duel.6.gz").read_bytes()).decode()
    test.assertTrue(page.startswith(".TH RUNWAY-DUEL 6 "), page[:40])
    test.assertNotIn("@PROJECT_VERSION@", page)

    for tool, args, path in [("desktop-file-validate", [], desktop),
                             ("appstreamcli", ["validate", "--no-net"], metainfo)]:
        found = shutil.which(tool)
        test.assertIsNotNone(found, f"{tool} is missing: run scripts/setup as root")
        r = subprocess.run([found, *args, str(path)], capture_output=True, text=True, timeout=120)
        test.assertEqual(r.returncode, 0, f"{tool} {path}:\n{r.stdout}{r.stderr}")
    return binary, modules[0]


def check_runs(test, prefix, binary, module):
    """The installed binary plays from its prefix's own content and module."""
    prefix = pathlib.Path(prefix)
    with tempfile.TemporaryDirectory() as data:
        r = run_game(binary, "--headless", "--frames", "30", "--verbose", "--data-dir", data)
        test.assertEqual(r.returncode, 0, r.stderr)
        test.assertIn(f"content from {prefix / 'share/runway-duel'}\n", r.stderr)

    with tempfile.TemporaryDirectory() as data:
        r = run_game(binary, "--headless", "--autoplay", "1", "--seed", "1", "--data-dir", data)
        test.assertEqual(r.returncode, 0, r.stderr)
        lines = [line for line in r.stdout.splitlines() if line.startswith('{"match":1,')]
        test.assertEqual(len(lines), 1, r.stdout)
        test.assertRegex(lines[0], r'"result":"(win|lose)"')

    # The first request loads the module: the prefix's own, not the build tree's.
    with tempfile.TemporaryDirectory() as data:
        settings = pathlib.Path(data) / "server.json"
        settings.write_text('{"remoteSettings": {"address": "%s", "environment": "production"}}'
                            % CLOSED_SERVER)
        r = run_game(binary, "--headless", "--frames", "120", "--verbose", "--data-dir",
                     str(pathlib.Path(data) / "d"), "--settings", str(settings))
        test.assertEqual(r.returncode, 0, r.stderr)
        test.assertIn(f"HTTP: network module {module}\n", r.stderr)

    # Damaged content in the prefix stops the game: it reads that copy and no other.
    levels = prefix / "share/runway-duel/levels.json"
    kept = levels.read_bytes()
    try:
        levels.write_text("{ not json")
        with tempfile.TemporaryDirectory() as data:
            r = run_game(binary, "--headless", "--frames", "5", "--data-dir", data)
            test.assertEqual(r.returncode, 1, r.stderr)
            test.assertIn("levels.json", r.stderr)
    finally:
        levels.write_bytes(kept)
