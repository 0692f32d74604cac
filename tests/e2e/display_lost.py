#!/usr/bin/env python3
"""The game ends plainly when its X display goes away.

    display_lost.py ZERKON OUTDIR

The program runs in a window on an Xvfb of its own, on a fresh user folder, into the opening
film; once the film has been drawn a while (a shot of it is on disk) the X server is killed.
Xlib then ends the program with exit status 1. It must end so, saying why, within a few
seconds: before, the textures let go on the way out went to the lost display's driver, which
corrupted the heap, and the program often died of a signal instead. Run a few times, as the
damage did not always show.
"""
import os
import shutil
import signal
import subprocess
import sys
import time

RUNS = 3
SAY = "The display went away"


def start_xvfb():
    """An Xvfb on a free display: (process, display number)."""
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        raise SystemExit("Xvfb did not start")
    return xvfb, number


def one_run(zerkon, out, k):
    base = os.path.join(out, "run%d" % k)
    shutil.rmtree(base, ignore_errors=True)
    os.makedirs(os.path.join(base, "user"))
    shot = os.path.join(base, "film.png")
    script = os.path.join(base, "film.script")
    with open(script, "w") as f:
        f.write("10 move 1000 160\n3000 wait intro\n%d shot %s\n" % (120 + 60 * k, shot))
    xvfb, number = start_xvfb()
    env = dict(os.environ, DISPLAY=":" + number, SDL_VIDEODRIVER="x11", ZERKON_USER_DIR=os.path.join(base, "user"),
               ZERKON_SCRIPT=script)
    env.pop("ZERKON_HEADLESS", None)
    game = subprocess.Popen([zerkon], cwd=base, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.time() + 60
        while not os.path.isfile(shot) and game.poll() is None and time.time() < deadline:
            time.sleep(0.1)
        if not os.path.isfile(shot):
            game.kill()
            return "no shot of the film (exit %s)" % game.poll()
        time.sleep(0.5)
        xvfb.send_signal(signal.SIGTERM)
        try:
            _, err = game.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            return "still running 30 s after the display went"
    finally:
        if xvfb.poll() is None:
            xvfb.kill()
        xvfb.wait()
    if game.returncode != 1:
        return "exit %d, not 1: %s" % (game.returncode, "\n".join(err.splitlines()[-5:]))
    if SAY not in err:
        return "exit 1 without saying why: %s" % "\n".join(err.splitlines()[-5:])
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    zerkon, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failed = 0
    for k in range(RUNS):
        fault = one_run(zerkon, out, k)
        print("run %d: %s" % (k, fault or "ended with exit 1, saying why"))
        failed += fault is not None
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
