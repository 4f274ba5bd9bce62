#!/usr/bin/env python3
"""moc through a cache of its output, for the build's automoc (every fresh checkout mocs every header again).

    moc_cache.py <source folder> <build folder> <moc> <moc arguments...>

An entry is found by moc itself (its path, size and time), its arguments with the checkout's folders as
names, and the header's text; it serves only while every file moc read for it (its dependency file) still
has the same text. The output and the dependency file are stored with the folders as names and written back
with this checkout's. Off when the compiler cache is (CCACHE_DISABLE), or with TALVEX_MOC_CACHE=off; the
entries live in TALVEX_MOC_CACHE (default ~/.cache/talvex-moc), unused ones are dropped after 30 days.
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import time

KEEP_DAYS = 30
ENTRIES_PER_KEY = 8


def digest(data):
    return hashlib.blake2b(data, digest_size=20).hexdigest()


class Folders:
    """The checkout's folders in stored text as names; the build folder first, as it may sit in the source."""

    def __init__(self, src, bin_):
        self.pairs = sorted([(bin_, "\x01build\x01"), (src, "\x01source\x01")], key=lambda p: -len(p[0]))

    def to_names(self, text):
        for path, name in self.pairs:
            text = text.replace(path, name)
        return text

    def to_paths(self, text):
        for path, name in self.pairs:
            text = text.replace(name, path)
        return text


def dep_paths(text):
    """The files a make-style dependency file names after its target."""
    body = text.replace("\\\n", " ")
    _, _, deps = body.partition(": ")
    paths, cur, i = [], "", 0
    while i < len(deps):
        c = deps[i]
        if c == "\\" and i + 1 < len(deps) and deps[i + 1] in " #":
            cur += deps[i + 1]
            i += 2
            continue
        if c.isspace():
            if cur:
                paths.append(cur)
            cur = ""
        else:
            cur += c
        i += 1
    if cur:
        paths.append(cur)
    return paths


_hashes = {}


def file_hash(path):
    if path not in _hashes:
        try:
            with open(path, "rb") as f:
                _hashes[path] = digest(f.read())
        except OSError:
            _hashes[path] = None
    return _hashes[path]


def write(path, data):
    d = os.path.dirname(path) or "."
    os.makedirs(d, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=d, prefix=".moc-")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def prune(cache):
    mark = os.path.join(cache, "pruned")
    try:
        if time.time() - os.stat(mark).st_mtime < 86400:
            return
    except OSError:
        pass
    write(mark, b"")
    limit = time.time() - KEEP_DAYS * 86400
    for root, _, files in os.walk(cache):
        for n in files:
            p = os.path.join(root, n)
            try:
                if n != "pruned" and os.stat(p).st_mtime < limit:
                    os.remove(p)
            except OSError:
                pass


def main(argv):
    src, bin_, moc, args = argv[1], argv[2], argv[3], argv[4:]
    cache = os.environ.get("TALVEX_MOC_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "talvex-moc")
    out = dep = header = None
    for i, a in enumerate(args):
        if a == "-o" and i + 1 < len(args):
            out = args[i + 1]
        elif a == "--dep-file-path" and i + 1 < len(args):
            dep = args[i + 1]
    if "--output-dep-file" in args and out:
        dep = dep or out + ".d"
    if args and not args[-1].startswith("-"):
        header = args[-1]
    if (os.environ.get("CCACHE_DISABLE") or os.environ.get("TALVEX_MOC_CACHE") == "off" or not out or not dep
            or not header or not os.path.isabs(header) or not os.path.isfile(header)):
        return subprocess.call([moc] + args)

    folders = Folders(src, bin_)
    st = os.stat(moc)
    key_text = json.dumps([os.path.realpath(moc), st.st_size, st.st_mtime_ns, os.path.relpath(src, bin_),
                           [folders.to_names(a) for a in args], file_hash(header)])
    key = digest(key_text.encode())
    manifest = os.path.join(cache, key[:2], key)
    try:
        with open(manifest, "rb") as f:
            entries = json.loads(f.read())
    except (OSError, ValueError):
        entries = []

    for e in entries:
        if all(file_hash(folders.to_paths(p)) == h for p, h in e["deps"]):
            write(out, folders.to_paths(e["out"]).encode())
            write(dep, folders.to_paths(e["dep"]).encode())
            sys.stdout.write(folders.to_paths(e["stdout"]))
            sys.stderr.write(folders.to_paths(e["stderr"]))
            try:
                os.utime(manifest)
            except OSError:
                pass
            return 0

    run = subprocess.run([moc] + args, capture_output=True)
    sys.stdout.buffer.write(run.stdout)
    sys.stderr.buffer.write(run.stderr)
    if run.returncode != 0 or not os.path.isfile(out) or not os.path.isfile(dep):
        return run.returncode
    try:
        with open(out, "rb") as f:
            out_text = f.read().decode()
        with open(dep, "rb") as f:
            dep_text = f.read().decode()
        deps = []
        for p in dep_paths(dep_text):
            p = p if os.path.isabs(p) else os.path.join(os.getcwd(), p)
            _hashes.pop(p, None)
            h = file_hash(p)
            if h is None:
                return 0
            deps.append([folders.to_names(p), h])
        entry = {"deps": deps, "out": folders.to_names(out_text), "dep": folders.to_names(dep_text),
                 "stdout": folders.to_names(run.stdout.decode()), "stderr": folders.to_names(run.stderr.decode())}
        write(manifest, json.dumps(([entry] + entries)[:ENTRIES_PER_KEY]).encode())
        prune(cache)
    except (OSError, UnicodeDecodeError):
        pass
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except Exception:  # a broken entry or cache folder must not fail the build: moc as it is
        sys.exit(subprocess.call(sys.argv[3:]))
