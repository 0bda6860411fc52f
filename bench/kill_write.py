#!/usr/bin/env python3
"""Kill test of the write commands: each run starts a command that replaces a file's old
content with a new one, kills it (SIGKILL) at a random moment of its write, and looks at
what is left under the target's name: the old content, the new one, or anything else
(damaged). A sound atomic write never leaves a damaged file.

Cases: ecrire_fichier, ecrire_espace_durable, ecrire_document_coffre, and ecrire_fichier onto
a target that cannot be renamed over (a bind mount), where the command must fail and keep
the old content.

Takes minutes, so neither `make test` nor `make bench` runs it:
    python3 bench/kill_write.py [--runs 300] [--size-mib 8] [--invoke build/kermela-invoke]
Needs root for the bind mount (it runs itself in a private mount namespace, so the mount
disappears with it whatever happens); without root that case is skipped. Every file it
writes is under a temporary folder that HOME and the XDG variables point at.
"""
import argparse
import hashlib
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TEMP_SUFFIX = ".ecriture-tmp"


def in_private_namespace():
    return os.environ.get("KERMELA_KILL_NS") == "1"


def reexec_in_namespace():
    """Runs this script again in a mount namespace of its own (root only)."""
    if os.geteuid() != 0 or in_private_namespace() or not shutil.which("unshare"):
        return None
    env = dict(os.environ, KERMELA_KILL_NS="1")
    return subprocess.call(["unshare", "--mount", "--propagation", "private", sys.executable] + sys.argv, env=env)


def digest(data):
    return hashlib.sha256(data).hexdigest()


class Case:
    def __init__(self, name, command, target, args_json, mount_source=None):
        self.name, self.command, self.target = name, command, target
        self.args_json, self.mount_source = args_json, mount_source

    @property
    def temporary(self):
        return os.path.join(os.path.dirname(self.target), os.path.basename(self.target) + TEMP_SUFFIX)


def run_once(invoke, env, case, old, new, delay_range, rng):
    """One run: old content in place, command started, killed at a random moment of its
    write. Answers (killed_inside_write, outcome)."""
    holder = case.mount_source or case.target
    with open(holder, "wb") as f:
        f.write(old)
    if os.path.exists(case.temporary):
        os.unlink(case.temporary)
    proc = subprocess.Popen([invoke, case.command, "-"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=env)
    proc.stdin.write(case.args_json)
    proc.stdin.close()
    # The write starts when the temporary file appears; the kill falls at a random moment
    # from a little before that to a little after the command's usual end.
    start = time.monotonic()
    while not os.path.exists(case.temporary) and proc.poll() is None and time.monotonic() - start < 30:
        pass
    appeared = time.monotonic()
    lo, hi = delay_range
    deadline = appeared + rng.uniform(lo, hi)
    while time.monotonic() < deadline and proc.poll() is None:
        pass
    inside = False
    if proc.poll() is None:
        inside = os.path.exists(case.temporary)
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    try:
        with open(case.target, "rb") as f:
            left = f.read()
    except OSError:
        left = None
    if left is not None and digest(left) == digest(old):
        outcome = "old"
    elif left is not None and digest(left) == digest(new):
        outcome = "new"
    else:
        outcome = "damaged"
    return inside, outcome


def calibrate(invoke, env, case, old, rounds=5):
    """How long the write lasts: from the temporary file's appearance to the command's end."""
    spans = []
    for _ in range(rounds):
        holder = case.mount_source or case.target
        with open(holder, "wb") as f:
            f.write(old)
        proc = subprocess.Popen([invoke, case.command, "-"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, env=env)
        proc.stdin.write(case.args_json)
        proc.stdin.close()
        while not os.path.exists(case.temporary) and proc.poll() is None:
            pass
        t0 = time.monotonic()
        proc.wait()
        spans.append(time.monotonic() - t0)
    spans.sort()
    return spans[len(spans) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--size-mib", type=float, default=8)
    parser.add_argument("--invoke", default=os.path.join(os.path.dirname(__file__), "..", "build", "kermela-invoke"))
    parser.add_argument("--seed", type=int, default=20260305)
    parser.add_argument("--only", help="run only the case of that name")
    options = parser.parse_args()

    code = reexec_in_namespace()
    if code is not None:
        return code

    invoke = os.path.abspath(options.invoke)
    rng = random.Random(options.seed)
    size = int(options.size_mib * 1024 * 1024)
    old_bytes = bytes(rng.getrandbits(8) for _ in range(4096)) * (size // 4096 // 2)
    new_bytes = bytes(rng.getrandbits(8) for _ in range(4096)) * (size // 4096)
    # The durable space holds text: printable bytes stand for it.
    old_text = (b"ancien " * (len(old_bytes) // 7))
    new_text = (b"nouveau" * (len(new_bytes) // 7))

    root = tempfile.mkdtemp(prefix="kermela-kill-")
    env = dict(os.environ, HOME=os.path.join(root, "home"), XDG_CONFIG_HOME=os.path.join(root, "config"),
               XDG_DATA_HOME=os.path.join(root, "data"), XDG_CACHE_HOME=os.path.join(root, "cache"))
    for k in ("XDG_DOCUMENTS_DIR", "XDG_DESKTOP_DIR", "XDG_DOWNLOAD_DIR"):
        env.pop(k, None)
    for d in ("home", "config", "data", "cache", "fichiers", "coffre"):
        os.makedirs(os.path.join(root, d), exist_ok=True)

    byte_list = lambda data: ("[" + ",".join(map(str, data)) + "]")
    new_list = byte_list(new_bytes)
    durable_folder = os.path.join(root, "config", "Kermela - sauvegarde locale")
    os.makedirs(durable_folder, exist_ok=True)
    vault = os.path.join(root, "coffre")
    os.makedirs(os.path.join(vault, "Dupont__d_1"), exist_ok=True)
    chosen = os.path.join(root, "fichiers", "export.zip")
    mounted = os.path.join(root, "fichiers", "point-de-montage.zip")
    underneath = os.path.join(root, "fichiers", "dessous.zip")

    cases = [
        (Case("ecrire_fichier", "ecrire_fichier", chosen,
              ('{"chemin":%s,"octets":%s}' % (json.dumps(chosen), new_list)).encode()), old_bytes, new_bytes),
        (Case("ecrire_espace_durable", "ecrire_espace_durable", os.path.join(durable_folder, "espace-local.json"),
              ('{"contenu":%s}' % json.dumps(new_text.decode())).encode()), old_text, new_text),
        (Case("ecrire_document_coffre", "ecrire_document_coffre", os.path.join(vault, "Dupont__d_1", "releve.pdf"),
              ('{"sousDossier":"Dupont__d_1","nom":"releve.pdf","racine":%s,"octets":%s}'
               % (json.dumps(vault), new_list)).encode()), old_bytes, new_bytes),
    ]
    mount_note = ""
    if in_private_namespace():
        for p in (mounted, underneath):
            open(p, "wb").close()
        if subprocess.call(["mount", "--bind", underneath, mounted]) == 0:
            cases.append((Case("ecrire_fichier, rename refused (bind mount)", "ecrire_fichier", mounted,
                               ('{"chemin":%s,"octets":%s}' % (json.dumps(mounted), new_list)).encode(),
                               mount_source=underneath), old_bytes, new_bytes))
        else:
            mount_note = "failed-rename case skipped: the bind mount could not be made"
    else:
        mount_note = "failed-rename case skipped: it needs root (for the bind mount)"

    print(f"kill test: {options.runs} runs per case, {len(new_bytes) / 1048576:.1f} MiB written, seed {options.seed}")
    print(f"{'case':48} {'runs':>5} {'inside':>7} {'old':>5} {'new':>5} {'damaged':>8}")
    total_damaged = 0
    try:
        for case, old, new in cases:
            if options.only and case.name != options.only:
                continue
            span = calibrate(invoke, env, case, old)
            counts = {"old": 0, "new": 0, "damaged": 0}
            inside = 0
            for _ in range(options.runs):
                killed_inside, outcome = run_once(invoke, env, case, old, new, (-0.1 * span, 1.2 * span), rng)
                inside += killed_inside
                counts[outcome] += 1
            total_damaged += counts["damaged"]
            print(f"{case.name:48} {options.runs:>5} {inside:>7} {counts['old']:>5} {counts['new']:>5} "
                  f"{counts['damaged']:>8}   (write lasts about {span * 1000:.0f} ms)", flush=True)
    finally:
        if in_private_namespace():
            subprocess.call(["umount", "-l", mounted], stderr=subprocess.DEVNULL)
        shutil.rmtree(root, ignore_errors=True)
    if mount_note:
        print(mount_note)
    print("damaged outcomes: %d" % total_damaged)
    return 1 if total_damaged else 0


if __name__ == "__main__":
    sys.exit(main())
