#!/usr/bin/python3
"""Runs the commands of the README's ```sh blocks, top to bottom, as a reader on a fresh
clone would: in a copy of the project's tracked files, each command after the ones above
it, with no display and a home folder of its own. A command that fails, or outlives its
time, fails the test with its output.

    readme_commands_test.py [SCRATCH]

SCRATCH (default build-readme/) holds the copy (clone/), its home (home/) and its /tmp
(tmp/). The copy's build-release/ is kept between runs, so a second run rebuilds only what
changed; remove SCRATCH to start from nothing, as CI does.

A new block's commands run as they are written. One that cannot run here (it changes
the machine, needs hardware or a person, or is a stage scripts/test runs anyway) goes in
SKIPPED with its reason; one that serves until stopped goes in SERVERS."""
import filecmp
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
README = ROOT / "README.md"

# Commands this test does not run, each with the reason. An entry that matches no command
# of the README fails the test, so the list cannot outlive what it stands for.
SKIPPED = [
    (r"^scripts/test\b", "the whole suite, which is what runs this test"),
    (r"^scripts/package\b", "scripts/test's package stage runs `scripts/package --test` in the "
     "tree itself; a second Release build of the package here would double that stage"),
    (r"^sudo apt (install|remove) ", "installs the package into, or removes it from, this "
     "machine's /usr; the package stage checks it with `apt-get install -s`, plays it "
     "unpacked in a scratch folder and, as root, installs and purges it in a fresh Debian "
     "root instead"),
    (r"^sudo cmake --install ", "writes this machine's /usr/local; the `--prefix ~/.local` "
     "form runs here, into the scratch home"),
    (r"^scripts/web\b", "scripts/test's browser stage runs `scripts/web --test`, which makes "
     "this build first; `--serve` serves until stopped, on a fixed port"),
    (r"^scripts/fuzz\b", "scripts/test's fuzz stage builds every target and runs "
     "`scripts/fuzz all 5`; a 10-minute run does not fit in CI"),
    (r"^(SOAK_\w+=\S+ )*scripts/soak\b", "scripts/test's sanitizer stage runs "
     "`scripts/soak --no-build 200` on the build it has just made; here it would make a "
     "second sanitizer build, and the long run takes the better part of an hour"),
    (r"^build-fuzz/fuzz/\w+ build-fuzz/findings/.*\.\.\.", "names a finding's file, which "
     "exists only after a finding"),
]

# A run of the game itself (not through scripts/play, which goes headless without a
# display) opens a window for a person unless one of these flags ends it or keeps it off
# screen. Whatever the README shows in that form is skipped, for the reason below.
WINDOW_RUN = r"^(\S*/)?runway-duel\s"
ENDS_OFF_SCREEN = ("--headless", "--screenshot", "--frames", "--autoplay", "--help", "--version")
WINDOW_REASON = ("opens a window for a person to play or watch in (a replay there runs in "
                 "real time); its headless and `--screenshot` forms run here")


def skip_reason(command):
    skip = first_match(SKIPPED, command)
    if skip:
        return skip[1]
    words = command.split("#")[0].split()
    if re.match(WINDOW_RUN, command) and not any(
            w.split("=")[0] in ENDS_OFF_SCREEN for w in words):
        return WINDOW_REASON
    return None


# Commands that serve until stopped: started in the background, ready once their output
# has a line matching the pattern, stopped with SIGTERM at the end of their block, where
# they must exit with status 0.
SERVERS = [
    (r"^build-release/tools/runway-duel-server ", r"^listening on http://127\.0\.0\.1:\d+"),
]

# What is changed in the commands, and in the copy's files, before they run.
#   /tmp/: every run on this machine shares it, and two games cannot play on one folder.
#   The demo server's fixed port may be taken on a shared machine (another run of this
#   test, a server somebody left running): a free one is used, in the command and in the
#   settings file that points the game at it.
REWRITES = [
    ("/tmp/", "{tmp}/", []),
    ("8765", "{port}", ["docs/demo-server/game-settings.json"]),
]

# Commands that build take their time on a fresh tree; a game run takes seconds.
BUILD_TIMEOUT = 1800
RUN_TIMEOUT = 120
SERVER_READY_TIMEOUT = 30


def grouped(text):
    """The shell blocks (```sh, ```bash or ```shell), each a list of (line number,
    command): comments and blank lines left out, a line ending in a backslash joined with
    the next."""
    result, inside, pending, start = [], False, "", 0
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            if not inside and line.strip() in ("```sh", "```bash", "```shell"):
                inside = True
                result.append([])
            else:
                inside = False
            continue
        if not inside:
            continue
        if not pending:
            start = number
        if line.rstrip().endswith("\\"):
            pending += line.rstrip()[:-1] + " "
            continue
        command = (pending + line).strip()
        pending = ""
        if command and not command.startswith("#"):
            result[-1].append((start, command))
    return [block for block in result if block]


def first_match(table, command):
    for entry in table:
        if re.search(entry[0], command):
            return entry
    return None


def tracked_files():
    """The files a clone holds: git's list where there is one, else every file but the
    build folders."""
    r = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z"], capture_output=True)
    if r.returncode == 0 and r.stdout:
        return [p for p in r.stdout.decode().split("\0") if p and os.path.lexists(ROOT / p)]
    files = []
    for folder, dirs, names in os.walk(ROOT):
        rel = pathlib.Path(folder).relative_to(ROOT)
        if rel == pathlib.Path("."):
            dirs[:] = [d for d in dirs if not d.startswith("build") and d != ".git"]
        files += [str(rel / name) for name in names]
    return files


def sync_copy(clone):
    """Makes `clone` hold the tracked files as they are now, and nothing else but its
    build-release/. Unchanged files keep their times, so that build stays up to date."""
    wanted = set(tracked_files())
    clone.mkdir(parents=True, exist_ok=True)
    for folder, dirs, names in os.walk(clone, topdown=True):
        rel = pathlib.Path(folder).relative_to(clone)
        if rel == pathlib.Path("."):
            dirs[:] = [d for d in dirs if d != "build-release"]
        for name in names + [d for d in dirs if (pathlib.Path(folder) / d).is_symlink()]:
            path = rel / name
            if str(path) not in wanted:
                (clone / path).unlink()
    fresh = not (clone / "build-release").exists()
    for path in sorted(wanted):
        source, target = ROOT / path, clone / path
        if target.is_symlink() or target.exists():
            if same_file(source, target):
                continue
            target.unlink()
        target.parent.mkdir(parents=True, exist_ok=True)
        # A changed file gets the time of the copy, newer than anything built from the
        # old one, whatever time it has in the tree.
        shutil.copy2(source, target, follow_symlinks=False)
        if not fresh and not target.is_symlink():
            os.utime(target)
    # Folders the files left empty (an output folder of the last run, a moved source).
    for folder, dirs, names in os.walk(clone, topdown=False):
        path = pathlib.Path(folder)
        if path != clone and "build-release" not in path.relative_to(clone).parts[:1] \
                and not any(path.iterdir()):
            path.rmdir()


def same_file(a, b):
    """Same kind, mode and bytes (or link target)."""
    sa, sb = os.lstat(a), os.lstat(b)
    if sa.st_mode != sb.st_mode or sa.st_size != sb.st_size:
        return False
    if os.path.islink(a):
        return os.readlink(a) == os.readlink(b)
    return filecmp.cmp(a, b, shallow=False)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def environment(home):
    """The reader's shell on a machine without a display, in a home of its own."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("XDG_")}
    env["HOME"] = str(home)
    return env


def tail(text, size=4000):
    return text if len(text) <= size else "...\n" + text[-size:]


class Failure(Exception):
    pass


class Reader:
    def __init__(self, scratch):
        self.clone = scratch / "clone"
        self.home = scratch / "home"
        self.tmp = scratch / "tmp"
        self.values = {"tmp": str(self.tmp), "port": str(free_port())}

    def prepare(self):
        for folder in (self.home, self.tmp):
            shutil.rmtree(folder, ignore_errors=True)
            folder.mkdir(parents=True)
        sync_copy(self.clone)
        for old, new, files in REWRITES:
            for name in files:
                path = self.clone / name
                text = path.read_text()
                if old not in text:
                    raise Failure(f"{name} no longer holds {old!r}: update REWRITES")
                path.write_text(text.replace(old, new.format(**self.values)))

    def rewrite(self, command):
        for old, new, _ in REWRITES:
            command = command.replace(old, new.format(**self.values))
        return command

    def run(self, number, command):
        timeout = BUILD_TIMEOUT if re.match(r"(scripts/|cmake )", command) else RUN_TIMEOUT
        began = time.monotonic()
        try:
            r = subprocess.run(["bash", "-o", "pipefail", "-c", self.rewrite(command)],
                               cwd=self.clone, env=environment(self.home), stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               timeout=timeout, start_new_session=True)
        except subprocess.TimeoutExpired as e:
            out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else e.stdout
            raise Failure(f"README:{number}: `{command}` did not end in {timeout} s\n"
                          + tail(out or ""))
        if r.returncode != 0:
            raise Failure(f"README:{number}: `{command}` exited with status {r.returncode}\n"
                          + tail(r.stdout))
        print(f"ok    README:{number}  {command}  ({time.monotonic() - began:.1f} s)", flush=True)
        return r.stdout

    def start_server(self, number, command, ready):
        log = open(self.tmp / f"server-{number}.log", "w+")
        server = subprocess.Popen(["bash", "-c", "exec " + self.rewrite(command)], cwd=self.clone,
                                  env=environment(self.home), stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT, text=True)
        deadline = time.monotonic() + SERVER_READY_TIMEOUT
        while time.monotonic() < deadline:
            log.seek(0)
            output = log.read()
            if any(re.match(ready, line) for line in output.splitlines()):
                print(f"ok    README:{number}  {command}  (serving)", flush=True)
                return server, log
            if server.poll() is not None:
                raise Failure(f"README:{number}: `{command}` exited with status "
                              f"{server.returncode} before serving\n" + tail(output))
            time.sleep(0.05)
        server.kill()
        server.wait()
        raise Failure(f"README:{number}: `{command}` was not serving after "
                      f"{SERVER_READY_TIMEOUT} s")

    def stop_server(self, number, command, server, log):
        server.send_signal(signal.SIGTERM)
        try:
            status = server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
            raise Failure(f"README:{number}: `{command}` did not stop within 10 s of SIGTERM")
        log.seek(0)
        output = log.read()
        log.close()
        if status != 0:
            raise Failure(f"README:{number}: `{command}` stopped with status {status}\n"
                          + tail(output))
        return output


def main():
    scratch = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build-readme").resolve()
    sections = grouped(README.read_text())
    if not sections:
        print("README.md shows no sh block", file=sys.stderr)
        return 1
    commands = [command for block in sections for _, command in block]
    unused = [pattern for pattern, _ in SKIPPED if not any(re.search(pattern, c) for c in commands)]
    if unused:
        print("skips that match no README command (remove them): " + ", ".join(unused),
              file=sys.stderr)
        return 1

    reader = Reader(scratch)
    began = time.monotonic()
    try:
        reader.prepare()
        for block in sections:
            servers = []
            try:
                for number, command in block:
                    reason = skip_reason(command)
                    if reason:
                        print(f"skip  README:{number}  {command}\n        {reason}", flush=True)
                        continue
                    serve = first_match(SERVERS, command)
                    if serve:
                        servers.append((number, command, *reader.start_server(number, command,
                                                                              serve[1])))
                        continue
                    reader.run(number, command)
                    check = first_match(CHECKS, command)
                    if check:
                        check[1](reader)
                        print(f"ok    {check[1].__doc__.splitlines()[0]}", flush=True)
            finally:
                for number, command, server, log in servers:
                    reader.stop_server(number, command, server, log)
    except Failure as failure:
        print(f"FAIL  {failure}", file=sys.stderr)
        return 1
    print(f"every README command ran ({time.monotonic() - began:.0f} s)")
    return 0


def check_installed(reader):
    """The game installed into ~/.local starts from there.

    It does beside the player's own files, which share its content folder there."""
    game = reader.home / ".local/bin/runway-duel"
    if not game.is_file():
        raise Failure(f"the install left no {game}")
    r = subprocess.run([str(game), "--headless", "--frames", "30"], cwd=reader.tmp,
                       env=environment(reader.home), capture_output=True, text=True,
                       timeout=RUN_TIMEOUT)
    if r.returncode != 0:
        raise Failure(f"the installed game exited with status {r.returncode}\n"
                      + tail(r.stdout + r.stderr))


def check_uninstalled(reader):
    """The uninstall left nothing installed, and the player's progress.

    Nothing the install listed is left, nor its module folder; the player's progress in
    ~/.local/share/runway-duel is."""
    manifest = reader.clone / "build-release/install_manifest.txt"
    left = [p for p in manifest.read_text().splitlines() if os.path.lexists(p)]
    if left:
        raise Failure("the uninstall left " + ", ".join(left[:5]))
    if (reader.home / ".local/lib/runway-duel").exists():
        raise Failure("the uninstall left ~/.local/lib/runway-duel")
    prefs = reader.home / ".local/share/runway-duel/prefs.json"
    if not prefs.is_file():
        raise Failure("the uninstall removed the player's progress (" + str(prefs) + ")")


# Checks made after a command ran, on what it should have left.
CHECKS = [
    (r"^cmake --install build-release --prefix ~/\.local", check_installed),
    (r"^find ~/\.local/share/runway-duel .*-delete", check_uninstalled),
]


if __name__ == "__main__":
    sys.exit(main())
