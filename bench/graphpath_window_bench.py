#!/usr/bin/python3
"""Measurements of the graphpath window in a real X server (Xvfb), printed, never asserted.

- start-up to the first presented frame (the window probe of the tests, which reports it);
- time from an injected press to the frame that answers it: inside the program (press seen by
  a query -> frame presented) and from the moment xdotool is started;
- idle CPU of a program waiting for a press: the probe and, when built, graphpath itself
  (a busy poll would take 100 % of one core).

Run from the build's bin folder (it finds graphpath_window_probe and graphpath beside itself).
Arguments are ignored, so that it runs with the benchmark programs' options.
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROBE = os.path.join(HERE, "graphpath_window_probe")
GRAPHPATH = os.path.join(HERE, "graphpath")


def now_us():
    return time.monotonic_ns() // 1000  # CLOCK_MONOTONIC, the clock the probe reports in


def start_xvfb():
    """An X server on a display number it picks itself (written to a pipe once it is ready)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1300x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, dict(os.environ, DISPLAY=f":{number}")


def cpu_seconds(pid):
    """CPU time of all the process's threads, in nanoseconds from the scheduler's accounting."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total / 1e9


def idle_cpu_percent(pid, seconds=10.0):
    before = cpu_seconds(pid)
    start = time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - before) / (time.monotonic() - start)


def read_until(process, prefix):
    while True:
        line = process.stdout.readline()
        if not line:
            raise RuntimeError(f"program ended before '{prefix}'")
        if line.startswith(prefix):
            return line.split()


def window_of(env):
    for _ in range(400):  # up to 20 s on a busy machine
        found = subprocess.run(["xdotool", "search", "--name", "^graphpath$"], env=env,
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.05)
    raise RuntimeError("no graphpath window")


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main():
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"graphpath window: skipped, {tool} is not installed")
            return 0
    if not os.path.exists(PROBE):
        print("graphpath window: skipped, graphpath_window_probe is not built")
        return 0
    server, env = start_xvfb()
    try:
        startups = []
        for _ in range(5):
            t0 = now_us()
            probe = subprocess.Popen([PROBE], stdout=subprocess.PIPE, text=True, env=env)
            startups.append((int(read_until(probe, "shown")[1]) - t0) / 1000.0)
            if len(startups) < 5:
                stop(probe)
        window = window_of(env)
        subprocess.run(["xdotool", "mousemove", "--window", window, "640", "480"], env=env)
        time.sleep(0.5)

        inside, outside = [], []
        for i in range(20):
            t0 = now_us()
            subprocess.run(["xdotool", "click", "1"], env=env)
            seen = int(read_until(probe, "press")[3])
            shown = int(read_until(probe, "shown")[1])
            inside.append((shown - seen) / 1000.0)
            outside.append((shown - t0) / 1000.0)
            time.sleep(0.05 + 0.01 * (i % 3))
        time.sleep(1.0)
        probe_idle = idle_cpu_percent(probe.pid)
        stop(probe)

        editor_idle = None
        if os.path.exists(GRAPHPATH):
            editor = subprocess.Popen([GRAPHPATH], cwd=HERE, env=env, stdout=subprocess.DEVNULL)
            window_of(env)
            time.sleep(2.0)
            editor_idle = idle_cpu_percent(editor.pid)
            stop(editor)
    finally:
        server.terminate()
        server.wait()

    def ms(values):
        return f"median {statistics.median(values):6.2f} ms, min {min(values):6.2f}, max {max(values):6.2f}"

    print("graphpath window under Xvfb (1600 x 1300, window at scale 2)")
    print(f"  start-up to first presented frame (probe, 5 runs):     {ms(startups)}")
    print(f"  press seen by a query -> answering frame presented:    {ms(inside)}")
    print(f"  xdotool click started -> answering frame presented:    {ms(outside)}")
    print(f"  idle CPU waiting for a press, probe (10 s):            {probe_idle:5.2f} % of one core")
    if editor_idle is not None:
        print(f"  idle CPU waiting for a press, graphpath (10 s):        {editor_idle:5.2f} % of one core")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as error:  # a measurement never fails the run of the benchmarks
        print(f"graphpath window: could not measure: {error}")
        sys.exit(0)
