#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can draw, for the browser build.

    tools/web/webfonts.py OUTDIR              build OUTDIR afresh, then check it
    tools/web/webfonts.py --check OUTDIR      check a folder built before
    options: --assets DIR (default: the repository's assets/)
             --sources DIR... (default: the repository's app/, engine/ and game/)

What OUTDIR holds: the font files the game's font chain (engine/text/FontChain.cpp) looks
up, under the same file names and, for the CJK collection, with its regional faces at the
same places and under the same family names; each cut down to the characters that
chain draws with it. The page packs OUTDIR as the folder the chain searches there
(/fonts); natively `runway-duel --fonts OUTDIR` draws with these files only.
OUTDIR/coverage.txt lists, per file, the characters kept.

The characters come from the language table (every column of every row, drawn in its
own language), the rival names, every string literal in the sources (labels' defaults,
the default name, the language names, symbols such as the gear), printable ASCII and
the Latin letters a typed name may use; the last four can be drawn in any language. For
each language the tool picks each character's face as the chain does (the first face of
the language's order whose full font has it) and keeps the character in that face;
punctuation, spaces, symbols and marks, which the chain may keep in the face of the run
they are in, are kept in every face of the order that has them.

Exit status 0: every text is covered and the subset draws every character with the
same face as the full fonts. 1: a text needs a character none of the fonts has, or the
folder lacks a file or a character the full fonts had (each named with where it comes
from). 2: bad arguments. Needs Debian's fonttools (python3-fonttools), installed when missing
if run as root.
"""
import argparse
import logging
import os
import pathlib
import re
import shutil
import subprocess
import sys
import unicodedata

try:
    from fontTools import subset as ftsubset
    from fontTools.ttLib import TTCollection, TTFont
except ImportError:
    # Debian's fonttools, for Debian's python: installed when missing (as root, like
    # scripts/setup), and another python3 first in PATH hands over.
    DEBIAN_PYTHON = "/usr/bin/python3"
    if os.environ.get("RD_WEBFONTS_RETRY") or not os.path.exists(DEBIAN_PYTHON):
        sys.exit("webfonts: fontTools is missing: apt-get install python3-fonttools")
    probe = subprocess.run([DEBIAN_PYTHON, "-c", "import fontTools"], capture_output=True)
    if probe.returncode != 0:
        if os.geteuid() != 0:
            sys.exit("webfonts: fontTools is missing; as root: apt-get install python3-fonttools")
        subprocess.run(["apt-get", "install", "-y", "-q", "--no-install-recommends",
                        "python3-fonttools"], check=True, stdout=sys.stderr,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    os.environ["RD_WEBFONTS_RETRY"] = "1"
    os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, __file__] + sys.argv[1:])

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHAIN_SOURCE = ROOT / "engine/text/FontChain.cpp"
CHAIN_HEADER = ROOT / "engine/text/FontChain.hpp"

# The language table's columns by the languages the game speaks (the header row names
# them; LanguageRepo reads them by position).
COLUMNS = {
    "zh-Hans": "Chinese", "en": "English", "ar": "Arabic", "ko": "Korean", "ru": "Russian",
    "ja": "Japanese", "zh-Hant": "ChineseTraditional", "es": "Spanish", "pt": "Portuguese",
    "fr": "French", "tr": "Turkish", "de": "German",
}

# A name the player types: printable ASCII, Latin-1 and Latin Extended-A.
TYPED = "".join(chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)))


class Failure(Exception):
    pass


# ---- the font chain, read from its source so that the two cannot drift apart ----------

class Chain:
    """Faces, their candidate files and the per-language orders of FontChain.cpp."""

    def __init__(self, source=CHAIN_SOURCE, header=CHAIN_HEADER):
        cpp = source.read_text(encoding="utf-8")
        hpp = header.read_text(encoding="utf-8")
        enum = re.search(r"enum class Face \{([^}]*)\}", hpp)
        self.faces = [f.strip() for f in enum.group(1).split(",") if f.strip() not in ("", "Count")]
        lists = {name: re.findall(r'\{"([^"]+)",\s*(?:nullptr|"([^"]+)")\}', body)
                 for name, body in re.findall(
                     r"std::vector<Candidate> (\w+) = \{(.*?)\};", cpp, re.S)}
        switch = re.search(r"CandidatesFor\(Face face\).*?switch \(face\) \{(.*?)\n    \}", cpp, re.S)
        cases = dict(re.findall(r"case Face::(\w+):\s*return (\w+);", switch.group(1)))
        default = re.search(r"default:\s*return (\w+);", switch.group(1)).group(1)
        self.candidates = {f: [(file, family or None) for file, family in lists[cases.get(f, default)]]
                           for f in self.faces}
        orders = {name: re.findall(r"Face::(\w+)", body)
                  for name, body in re.findall(r"std::vector<Face> (\w+) = \{(.*?)\};", cpp, re.S)}
        order_fn = re.search(r"FontChain::Order\(.*?\n\}", cpp, re.S).group(0)
        picks = dict(re.findall(r'if \(lang == "([^"]+)"\) return (\w+);', order_fn))
        fallback = re.findall(r"\n    return (\w+);", order_fn)[-1]
        self.orders = {lang: orders[picks.get(lang, fallback)] for lang in COLUMNS}
        self.dirs = re.findall(r'"(/[^"]+)"', re.search(
            r"for \(const char\* dir : \{(.*?)\}\)", cpp, re.S).group(1))
        self.roots = re.findall(r'"(/[^"]+)"', re.search(
            r"for \(const char\* root : \{(.*?)\}\)", cpp, re.S).group(1))
        if not self.faces or not all(self.candidates.values()) or not self.dirs:
            raise Failure(f"cannot read the font chain's tables from {source}")

    def find(self, name, only=None):
        """The path of font file `name`: in folder `only` alone, or where the chain looks."""
        if only is not None:
            p = pathlib.Path(only) / name
            return p if p.is_file() else None
        for d in self.dirs:
            p = pathlib.Path(d) / name
            if p.is_file():
                return p
        for root in self.roots:
            for p in sorted(pathlib.Path(root).rglob(name)):
                if p.is_file():
                    return p
        return None


class Face:
    """One face as the chain opens it: file, index in a collection, family, characters."""

    def __init__(self, path, index, family, cmap):
        self.path, self.index, self.family, self.cmap = path, index, family, cmap


def family_of(font):
    return font["name"].getDebugName(1)


def open_faces(chain, only=None):
    """Each face the chain would open, first candidate found wins (None when none is)."""
    opened = {}
    for face in chain.faces:
        opened[face] = None
        for file, family in chain.candidates[face]:
            path = chain.find(file, only)
            if path is None:
                continue
            found = None
            if path.suffix.lower() in (".ttc", ".otc"):
                collection = TTCollection(str(path), lazy=True)
                for i, font in enumerate(collection.fonts):
                    if family is None or family_of(font) == family:
                        found = Face(path, i, family_of(font), set(font.getBestCmap()))
                        break
            else:
                font = TTFont(str(path), lazy=True)
                if family is None or family_of(font) == family:
                    found = Face(path, 0, family_of(font), set(font.getBestCmap()))
            if found:
                opened[face] = found
                break
    return opened


# ---- the texts the game can draw -----------------------------------------------------

LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
ESCAPES = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]+|[0-7]{1,3}|.)")
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'"}


def unescape(body):
    def one(m):
        e = m.group(1)
        if e[0] in "uU":
            return chr(int(e[1:], 16))
        if e[0] == "x" or e[0] in "01234567":
            return ""  # a byte of an encoded character or a control: nothing drawn
        return SIMPLE.get(e, e)
    return ESCAPES.sub(one, body)


def source_literals(dirs):
    """(where, text) for every string literal in the C++ sources, comments left out."""
    out = []
    for d in dirs:
        for path in sorted(pathlib.Path(d).rglob("*")):
            if path.suffix not in (".cpp", ".hpp", ".h"):
                continue
            code = path.read_text(encoding="utf-8")
            code = re.sub(r"/\*.*?\*/", "", code, flags=re.S)
            for n, line in enumerate(code.splitlines(), 1):
                line = re.sub(r'//(?=(?:[^"]*"[^"]*")*[^"]*$).*', "", line)
                for m in LITERAL.finditer(line):
                    text = unescape(m.group(1))
                    if text.strip():
                        out.append((f"{path}:{n}", text))
    return out


def language_table(path):
    """{language: [(where, text)]} from the language table, header checked."""
    texts = {lang: [] for lang in COLUMNS}
    header = None
    for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if header is None:
            header = fields
            missing = [c for c in COLUMNS.values() if c not in header]
            if fields[0] != "Label" or missing:
                raise Failure(f"{path}:{n}: the header row lacks the columns {missing}")
            continue
        for lang, column in COLUMNS.items():
            i = header.index(column)
            if i < len(fields) and fields[i]:
                texts[lang].append((f"{path}:{n} ({fields[0]}, {column})", fields[i]))
    if header is None:
        raise Failure(f"{path}: no header row")
    return texts


def gather(assets, sources):
    """{language: [(where, text)]}: every text the game can draw in that language."""
    texts = language_table(assets / "language-config.tsv")
    common = [(f"{assets / 'rival-names.txt'}:{n}", line)
              for n, line in enumerate((assets / "rival-names.txt").read_text(
                  encoding="utf-8").splitlines(), 1) if line.strip()]
    common += source_literals(sources)
    common.append(("the letters of a typed name", TYPED))
    for lang in texts:
        texts[lang] += common
    return texts


# ---- which face draws what -----------------------------------------------------------

def ignorable(c):
    # Controls, zero-width and bidi marks, variation selectors: never drawn with a face.
    o = ord(c)
    return (o < 0x20 or o == 0x7F or 0x200B <= o <= 0x200F or 0x202A <= o <= 0x202E
            or 0x2060 <= o <= 0x2064 or 0xFE00 <= o <= 0xFE0F or o == 0xFEFF)


def follows_its_run(c):
    # Punctuation, symbols, spaces and marks may be drawn with the face of their run.
    return unicodedata.category(c)[0] in "PSZM"


def drawing_faces(order, faces, chars):
    """The faces that are the first to have one of `chars`: the faces runs are drawn
    with, so the only ones a character that follows its run can be drawn with."""
    return {next((f for f in order if faces[f] and ord(c) in faces[f].cmap), None)
            for c in chars} - {None}


def needs(chain, faces, texts):
    """{face: set of characters} the chain draws with each face; Failure on a character
    no face has, naming every text that needs one."""
    kept = {f: set() for f in chain.faces}
    consulted = set()  # faces the chain opens on its way to the one that has a character
    lacking = []
    for lang, entries in texts.items():
        order = chain.orders[lang]
        chars = {c for _, text in entries for c in text.replace("\t", " ") if not ignorable(c)}
        drawing = drawing_faces(order, faces, chars)
        for where, text in entries:
            for c in set(text.replace("\t", " ")) & chars:
                having = [f for f in order if faces[f] and ord(c) in faces[f].cmap]
                if not having:
                    lacking.append(f"{where}: U+{ord(c):04X} {c!r} in {lang}: no font has it")
                    continue
                kept[having[0]].add(c)
                consulted.update(order[:order.index(having[0])])
                if follows_its_run(c):
                    for f in drawing & set(having):
                        kept[f].add(c)
    if lacking:
        raise Failure("\n".join(sorted(set(lacking))))
    # A face opened only to find it lacks a character still needs its file, or the
    # chain warns that it has none; a space keeps the file a font.
    for f in consulted:
        if faces[f] and not kept[f] and ord(" ") in faces[f].cmap:
            kept[f].add(" ")
    return kept


# ---- writing and checking the folder --------------------------------------------------

def subset_options():
    o = ftsubset.Options()
    o.notdef_outline = True  # a character the folder lacks shows a box, not nothing
    o.name_IDs = ["*"]
    o.name_languages = ["*"]
    o.layout_features = ["*"]  # Arabic joining, ligatures, regional forms: all kept
    return o


def cut(path, by_index):
    """The faces `by_index` ({index: characters}) of font file `path`, cut down.

    Every glyph a face keeps is asked for by name, so the cut keeps each code point that
    maps to it: the presentation forms of the Arabic letters' joined shapes among them,
    which FreeType's auto-hinter needs in order to hint those shapes as Arabic. The
    faces of a collection share their outlines: each is cut to the same glyphs, the
    union of what all reach, so the collection stores the outlines once."""
    glyphs = set()
    while True:
        fonts = [TTFont(str(path), fontNumber=i) for i in sorted(by_index)]
        for font, i in zip(fonts, sorted(by_index)):
            cmap = font.getBestCmap()
            glyphs |= {cmap[ord(c)] for c in by_index[i]}
        for font, i in zip(fonts, sorted(by_index)):
            s = ftsubset.Subsetter(subset_options())
            s.populate(glyphs=sorted(glyphs), unicodes=[ord(c) for c in by_index[i]])
            s.subset(font)
        reached = [set(font.getGlyphOrder()) for font in fonts]
        if all(r == reached[0] for r in reached) and reached[0] <= glyphs | {".notdef"}:
            return fonts
        glyphs |= set().union(*reached)


def write(chain, faces, kept, out):
    """Writes one file per full font file in use, all faces of a collection together."""
    files = {}
    for f in chain.faces:
        if faces[f] and kept[f]:
            files.setdefault(faces[f].path, {}).setdefault(faces[f].index, set()).update(kept[f])
    report = []
    for path, by_index in sorted(files.items()):
        target = out / path.name
        fonts = cut(path, by_index)
        if path.suffix.lower() in (".ttc", ".otc"):
            collection = TTCollection()
            collection.fonts = fonts
            collection.save(str(target), shareTables=True)
        else:
            fonts[0].save(str(target))
        for i in sorted(by_index):
            chars = "".join(sorted(by_index[i]))
            report.append(f"{target.name} #{i} ({len(chars)} characters): {chars}")
    (out / "coverage.txt").write_text("\n".join(report) + "\n", encoding="utf-8")


def check(chain, full, texts, folder):
    """Every character of every text is drawn from `folder` alone with the face the full
    fonts draw it with (and kept in each face that may draw it); Failure naming each
    one that is not."""
    faces = open_faces(chain, only=folder)
    problems = []
    for lang, entries in texts.items():
        order = chain.orders[lang]
        chars = {c for _, text in entries for c in text.replace("\t", " ") if not ignorable(c)}
        drawing = drawing_faces(order, full, chars)
        for c in sorted(chars):
            before = [f for f in order if full[f] and ord(c) in full[f].cmap]
            now = [f for f in order if faces[f] and ord(c) in faces[f].cmap]
            if not now:
                missing = [f for f in before[:1] if not faces[f]]
                why = (f"no file for the {missing[0]} face (the chain looks for "
                       f"{', '.join(c[0] for c in chain.candidates[missing[0]])})" if missing
                       else f"{faces[before[0]].path.name} ({before[0]}) lacks it")
                problems.append(f"U+{ord(c):04X} {c!r} in {lang}: {why}")
            elif now[0] != before[0]:
                problems.append(f"U+{ord(c):04X} {c!r} in {lang} is drawn with {now[0]} "
                                f"instead of {before[0]}")
            elif follows_its_run(c) and drawing & set(now) != drawing & set(before):
                problems.append(f"U+{ord(c):04X} {c!r} in {lang}: the faces that may draw it "
                                f"are {sorted(drawing & set(now))} instead of "
                                f"{sorted(drawing & set(before))}")
    if problems:
        raise Failure(f"{folder}:\n" + "\n".join(problems))


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("outdir", type=pathlib.Path)
    p.add_argument("--check", action="store_true", help="only check an existing folder")
    p.add_argument("--assets", type=pathlib.Path, default=ROOT / "assets")
    p.add_argument("--sources", type=pathlib.Path, nargs="+",
                   default=[ROOT / "app", ROOT / "engine", ROOT / "game"])
    a = p.parse_args(argv)
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, by name
    try:
        chain = Chain()
        full = open_faces(chain)
        texts = gather(a.assets, a.sources)
        kept = needs(chain, full, texts)
        if not a.check:
            if a.outdir.exists():
                shutil.rmtree(a.outdir)
            a.outdir.mkdir(parents=True)
            write(chain, full, kept, a.outdir)
        check(chain, full, texts, a.outdir)
    except Failure as e:
        print(f"webfonts: {e}", file=sys.stderr)
        return 1
    total = sum(p.stat().st_size for p in a.outdir.iterdir() if p.suffix != ".txt")
    print(f"webfonts: {a.outdir}: every text covered, {total / 1e6:.2f} MB of fonts")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
