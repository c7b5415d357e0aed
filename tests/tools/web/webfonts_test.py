#!/usr/bin/python3
"""The web font cut: what it keeps, and the check that fails the build when a text
needs a character the fonts lack. Runs the tool as the web build does, on small
fixture tables and the machine's own fonts."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTCollection, TTFont
from fontTools.ttLib.sfnt import SFNTReader

ROOT = pathlib.Path(__file__).resolve().parents[3]
TOOL = ROOT / "tools/web/webfonts.py"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

HEADER = ("Label\tChinese\tEnglish\tArabic\tKorean\tRussian\tJapanese\tChineseTraditional\t"
          "Spanish\tPortuguese\tFrench\tNote\tTurkish\tGerman")


def row(label, **texts):
    """A table row from {column name: text}; other columns empty."""
    names = HEADER.split("\t")
    return "\t".join([label] + [texts.get(n, "") for n in names[1:]])


class Fixture:
    """A language table, a names file and a source folder in a fresh folder."""

    def __init__(self, rows, names=("Mia",), source='const char* k = "Play";\n'):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="rd-webfonts-"))
        (self.dir / "assets").mkdir()
        (self.dir / "src").mkdir()
        (self.dir / "assets/language-config.tsv").write_text(
            "# a fixture\n" + HEADER + "\n" + "\n".join(rows) + "\n", encoding="utf-8")
        (self.dir / "assets/rival-names.txt").write_text("\n".join(names) + "\n", encoding="utf-8")
        (self.dir / "src/Texts.cpp").write_text(source, encoding="utf-8")
        self.out = self.dir / "fonts"

    def run(self, *extra):
        return subprocess.run([str(TOOL), str(self.out), "--assets", str(self.dir / "assets"),
                               "--sources", str(self.dir / "src"), *extra],
                              capture_output=True, text=True, timeout=300)

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def cmap_of(path, family=None):
    if str(path).endswith(".ttc"):
        for font in TTCollection(str(path)).fonts:
            if font["name"].getDebugName(1) == family:
                return font.getBestCmap()
        raise AssertionError(f"{path} has no face {family}")
    return TTFont(str(path)).getBestCmap()


class BuildAndCheck(unittest.TestCase):
    """One fixture with every script the game speaks, cut once for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.f = Fixture([
            row("play", English="Play", Chinese="开始", ChineseTraditional="開始",
                Japanese="直す", Korean="플레이", Arabic="العب", Russian="Играть"),
        ], names=("Mia", "林晓澜"), source=('auto gear = "\\u2699 Settings!";  // not "𓀀"\n'
                  '/* nor\n "𓀁" */ auto url = "http://x"; // "𓀂"\n'))
        cls.result = cls.f.run()

    @classmethod
    def tearDownClass(cls):
        cls.f.remove()

    def test_cuts_every_face_the_chain_looks_up_and_passes_its_own_check(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        names = sorted(p.name for p in self.f.out.iterdir())
        for name in ("NotoSans-Bold.ttf", "NotoSansArabic-Bold.ttf", "NotoSansCJK-Bold.ttc",
                     "DejaVuSans-Bold.ttf", "coverage.txt"):
            self.assertIn(name, names)
        # Far smaller than the system's CJK collection.
        self.assertLess((self.f.out / "NotoSansCJK-Bold.ttc").stat().st_size, 2_000_000)

    def test_keeps_the_regional_faces_in_order_each_with_its_own_shapes(self):
        cut = TTCollection(str(self.f.out / "NotoSansCJK-Bold.ttc"))
        families = [font["name"].getDebugName(1) for font in cut.fonts]
        self.assertEqual(families, ["Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                    "Noto Sans CJK TC"])
        full = TTCollection(CJK, lazy=True)
        # The same character draws a different glyph in Japan and in mainland China;
        # each face of the cut keeps its region's glyph for it.
        for i, face in enumerate(cut.fonts):
            self.assertEqual(face.getBestCmap()[ord("直")], full.fonts[i].getBestCmap()[ord("直")])
        self.assertNotEqual(cut.fonts[0].getBestCmap()[ord("直")],
                            cut.fonts[2].getBestCmap()[ord("直")])
        # The faces store their outlines once.
        with open(self.f.out / "NotoSansCJK-Bold.ttc", "rb") as file:
            offsets = {SFNTReader(file, fontNumber=i).tables["CFF "].offset for i in range(4)}
        self.assertEqual(len(offsets), 1)

    def test_keeps_each_character_where_the_chain_draws_it(self):
        latin = cmap_of(self.f.out / "NotoSans-Bold.ttf")
        arabic = cmap_of(self.f.out / "NotoSansArabic-Bold.ttf")
        dejavu = cmap_of(self.f.out / "DejaVuSans-Bold.ttf")
        # The Cyrillic row and a typed name's letters in the Latin face; the Chinese
        # rival name in the face of mainland China, which English texts fall back to.
        for c in "PlayИгратьéŁ":
            self.assertIn(ord(c), latin, c)
        self.assertIn(ord("林"), cmap_of(self.f.out / "NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"))
        # The gear from a source literal: only the last face has it. The space and the
        # mark after it stay in its run, so its face keeps them; the word is Latin.
        for c in "\u2699 !":
            self.assertIn(ord(c), dejavu, c)
        self.assertNotIn(ord("S"), dejavu)
        # The Arabic letters, and the presentation forms of their joined shapes, which
        # the hinter reads as Arabic only through these code points (lam, initial).
        for c in "العب\uFEDF":
            self.assertIn(ord(c), arabic, c)
        self.assertNotIn(ord("ж"), arabic)  # nothing more than the texts need

    def test_check_fails_when_a_glyph_is_dropped_or_a_file_is_missing(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="rd-webfonts-cut-"))
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        cases = [
            # (file, what is done to it, what the failure names)
            ("NotoSans-Bold.ttf", "drop", "U+0050 'P'"),
            ("NotoSansCJK-Bold.ttc", "drop", "U+6797 '林'"),
            ("NotoSansCJK-Bold.ttc", "delete", "U+6797 '林' in en: no file for the CjkSC face"),
            # The chain's last Arabic candidate is the DejaVu file, which has no Arabic.
            ("NotoSansArabic-Bold.ttf", "delete", "U+0627 'ا' in ar: DejaVuSans-Bold.ttf"),
        ]
        for file, how, named in cases:
            with self.subTest(file=file, how=how):
                folder = work / f"{how}-{file}"
                shutil.copytree(self.f.out, folder)
                target = folder / file
                if how == "delete":
                    target.unlink()
                elif file.endswith(".ttc"):
                    collection = TTCollection(str(target))
                    for font in collection.fonts:
                        for table in font["cmap"].tables:
                            table.cmap.pop(ord(named[8]), None)
                    collection.save(str(target))
                else:
                    font = TTFont(str(target))
                    for table in font["cmap"].tables:
                        table.cmap.pop(ord(named[8]), None)
                    font.save(str(target))
                r = subprocess.run([str(TOOL), "--check", str(folder),
                                    "--assets", str(self.f.dir / "assets"),
                                    "--sources", str(self.f.dir / "src")],
                                   capture_output=True, text=True, timeout=300)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn(named, r.stderr)
        # The folder as built passes the same check.
        r = self.f.run("--check")
        self.assertEqual(r.returncode, 0, r.stderr)


class TextsNoFontHas(unittest.TestCase):
    def test_a_character_no_font_has_fails_naming_where_it_is(self):
        cases = [
            # (rows, names, source, what the failure names)
            ([row("title", English="Run \U00013000")], ("Mia",), "",
             "(title, English): U+13000"),
            ([row("title", Japanese="走る\U00013080")], ("Mia",), "",
             "(title, Japanese): U+13080"),
            ([row("title", English="Run")], ("Mia \U00013001",), "", "rival-names.txt:1: U+13001"),
            ([row("title", English="Run")], ("Mia",), 'auto s = "\\U00013002";\n',
             "Texts.cpp:1: U+13002"),
        ]
        for rows, names, source, named in cases:
            with self.subTest(named=named):
                f = Fixture(rows, names, source)
                try:
                    r = f.run()
                    self.assertEqual(r.returncode, 1, r.stdout)
                    self.assertIn(named, r.stderr)
                    self.assertFalse(f.out.exists())  # nothing half made
                finally:
                    f.remove()


if __name__ == "__main__":
    sys.exit(unittest.main())
