#!/usr/bin/python3
"""Measurements of the graphpath window in a real X server (Xvfb), printed, never asserted.

- start-up to the first presented frame (the window probe of the window layer, which reports it);
- time from an injected press to the frame that answers it: inside the program (press seen by
  a query -> frame presented) and from the moment xdotool is started;
- idle CPU of a program waiting for a press: the probe and, when built, graphpath itself
  (a busy poll would take 100 % of one core).

Then, in a second X server (1024 x 768, where graphpath's window opens at scale 1, 640 x 480),
graphpath side by side with graphpath_bare_sdl, a program that only opens a 640 x 480 window
and waits for events:
- idle CPU while waiting;
- a left press to the presented frame that shows its effect, seen from outside: the time is
  taken before xdotool is started, then a small rectangle of the window is read back through
  XGetImage until it changes (graphpath: a node placed; the bare program: the window filled);
- peak and current memory (VmHWM, VmRSS) after 70 nodes and 100 connections made with real
  xdotool events, and the bare program's after the same 70 presses.

Run from the build's bin folder (it finds graphpath_window_probe, graphpath and
graphpath_bare_sdl beside itself).
Arguments are ignored, so that it runs with the benchmark programs' options.
"""
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROBE = os.path.join(HERE, "graphpath_window_probe")
GRAPHPATH = os.path.join(HERE, "graphpath")
BARE = os.path.join(HERE, "graphpath_bare_sdl")


def now_us():
    return time.monotonic_ns() // 1000  # CLOCK_MONOTONIC, the clock the probe reports in


def start_xvfb(size="1600x1300x24"):
    """An X server on a display number it picks itself (written to a pipe once it is ready)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size,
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


# --- graphpath beside a bare SDL program, in a server where both windows are 640 x 480 ---

# Left-press positions for 70 nodes: a 10 x 7 grid 50 px apart inside the drawing area
# (80, 60)-(580, 420), so that no two hit boxes (centre +- 20 px) overlap.
GRID_COLUMNS, GRID_ROWS, GRID_STEP, GRID_LEFT, GRID_TOP = 10, 7, 50, 105, 85
NODES = [(GRID_LEFT + GRID_STEP * (k % GRID_COLUMNS), GRID_TOP + GRID_STEP * (k // GRID_COLUMNS))
         for k in range(GRID_COLUMNS * GRID_ROWS)]


def connection_pairs():
    """100 distinct pairs of grid neighbours (node numbers from 1): the 63 in a row, then 37 in
    a column, so that every line is 50 px long and crosses no other node."""
    pairs = []
    for row in range(GRID_ROWS):
        for column in range(GRID_COLUMNS - 1):
            k = row * GRID_COLUMNS + column + 1
            pairs.append((k, k + 1))
    for row in range(GRID_ROWS - 1):
        for column in range(GRID_COLUMNS):
            k = row * GRID_COLUMNS + column + 1
            pairs.append((k, k + GRID_COLUMNS))
    return pairs[:100]


# Where a press's effect is looked for: the 45 x 8 rectangle from 22 px left of the press and
# 10 px above it to 3 px above it. It crosses a node's circle (radius 20) from border to border
# and holds the top rows of its label (node 24 shows nothing else, its border and fill being the
# canvas colour), and it stays clear of the cursor, which hangs down and to the right of the
# press.
STRIP_LEFT, STRIP_UP, STRIP_WIDTH, STRIP_HEIGHT = 22, 10, 45, 8

# The default palette, colour number -> 0xRRGGBB, for checking the final picture.
EGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


class XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, as far as they are read here."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class WindowReader:
    """Reads pixels of a window straight from the X server (XGetImage through libX11): one
    round trip per read, far cheaper than starting import or xwd for every look."""

    def __init__(self, display_name):
        path = ctypes.util.find_library("X11")
        if path is None:
            raise RuntimeError("libX11 not found")
        x11 = ctypes.CDLL(path)
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        # Xlib's own handler ends the process on an error (a window gone, say); this one lets
        # XGetImage return nothing instead.
        self.on_error = ERROR_HANDLER(lambda display, event: 0)
        x11.XSetErrorHandler(self.on_error)
        self.x11 = x11
        self.display = x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")

    def read(self, window, x, y, width, height):
        """The rectangle's pixels as 0xRRGGBB values, row by row."""
        image = self.x11.XGetImage(self.display, window, x, y, width, height, 0xFFFFFFFF, 2)
        if not image:
            raise RuntimeError("XGetImage failed (window gone?)")
        try:
            header = image.contents
            if header.bits_per_pixel != 32:
                raise RuntimeError(f"{header.bits_per_pixel} bits per pixel not handled")
            raw = ctypes.string_at(header.data, header.bytes_per_line * height)
        finally:
            self.x11.XDestroyImage(image)
        return [int.from_bytes(raw[row * header.bytes_per_line + 4 * col:][:4], "little")
                & 0xFFFFFF for row in range(height) for col in range(width)]

    def close(self):
        self.x11.XCloseDisplay(self.display)


def xdotool(env, *arguments):
    """One xdotool run, bounded; xdotool's own sleep commands give the pauses between steps."""
    done = subprocess.run(["timeout", "5", "xdotool", *arguments], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(arguments)} failed ({done.returncode})")


def visible_window_of(env, pid, name):
    for _ in range(400):  # up to 20 s on a busy machine
        found = subprocess.run(["timeout", "5", "xdotool", "search", "--onlyvisible", "--pid",
                                str(pid), "--name", name], env=env, capture_output=True,
                               text=True).stdout.split()
        if found:
            return int(found[-1])
        time.sleep(0.05)
    raise RuntimeError(f"no visible window of {name}")


MEMORY_KEYS = ("VmHWM", "VmRSS", "RssAnon", "RssFile")


def memory_kib(pid):
    """From /proc/PID/status, in KiB: VmHWM (peak resident set), VmRSS (resident now) and the
    part of it that is the process's own memory (RssAnon) and mapped files, the libraries
    above all (RssFile)."""
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in MEMORY_KEYS:
                values[key] = int(rest.split()[0])
    return values


class PressTimer:
    """A left press at a window point and the time until the window shows its effect, seen from
    outside: the clock is read just before xdotool is started, and once xdotool has ended the
    rectangle above the point is read back, back to back, until it differs from what it was
    before the press. Reading only after xdotool has ended keeps the reads from competing with
    xdotool and the program for the X server and the processor (reading all along added about
    3 ms to the bare program's figure on this machine)."""

    def __init__(self, reader, env, window):
        self.reader, self.env, self.window = reader, env, window
        self.shown, self.sent, self.reads = [], [], []
        self.at_first_read, self.misses = 0, 0

    def press(self, x, y):
        strip = (self.window, x - STRIP_LEFT, y - STRIP_UP, STRIP_WIDTH, STRIP_HEIGHT)
        before = self.reader.read(*strip)
        t0 = time.monotonic_ns()
        xdotool(self.env, "mousemove", "--window", str(self.window), str(x), str(y),
                "mousedown", "1")
        sent = time.monotonic_ns()
        self.sent.append((sent - t0) / 1e6)
        first = True
        while True:
            start = time.monotonic_ns()
            seen = self.reader.read(*strip)
            end = time.monotonic_ns()
            self.reads.append((end - start) / 1e6)
            if seen != before:
                # Shown before this read was answered: the figure is late by at most one read,
                # and when the first read already sees it, the frame was there by the time
                # xdotool had ended, or sooner.
                self.shown.append((end - t0) / 1e6)
                self.at_first_read += first
                break
            if end - t0 > 2e9:
                self.misses += 1
                break
            first = False

    def release(self):
        xdotool(self.env, "sleep", "0.05", "mouseup", "1", "sleep", "0.05")


def xdotool_start_cost(env, window):
    """How long a run of xdotool takes that only moves the pointer: its start-up and its
    connection to the server, a part of every press-to-frame figure here."""
    times = []
    for k in range(20):
        t0 = time.monotonic_ns()
        xdotool(env, "mousemove", "--window", str(window), str(320 + k % 2), "20")
        times.append((time.monotonic_ns() - t0) / 1e6)
    return times


def stop_and_wait(process):
    if process.poll() is None:
        stop(process)


def measure_bare(env, reader):
    bare = subprocess.Popen([BARE], env=env, stdout=subprocess.DEVNULL)
    try:
        window = visible_window_of(env, bare.pid, "^graphpath_bare_sdl$")
        xdotool(env, "mousemove", "--window", str(window), "320", "20")
        time.sleep(2.0)
        idle = idle_cpu_percent(bare.pid)
        after_start = memory_kib(bare.pid)
        timer = PressTimer(reader, env, window)
        for x, y in NODES:
            timer.press(x, y)
            timer.release()
        time.sleep(0.3)
        memory = memory_kib(bare.pid)
        start_cost = xdotool_start_cost(env, window)
        return {"idle": idle, "timer": timer, "memory": memory, "after_start": after_start,
                "xdotool": start_cost}
    finally:
        stop_and_wait(bare)


def check_editor_picture(reader, window):
    """Counts what the final picture shows: nodes in their fill colour (a point inside the
    circle, above the label) and connection labels in colour 11 at the lines' midpoints."""
    pixels = reader.read(window, 0, 0, 640, 480)

    def at(x, y):
        return pixels[y * 640 + x]

    nodes = 0
    for number, (x, y) in enumerate(NODES, start=1):
        # Node 24's border is the canvas colour, so its fill stops at once; it stays black.
        expected = EGA[number % 16] if number != 24 else EGA[0]
        nodes += at(x - 12, y - 12) == expected
    labels = 0
    for a, b in connection_pairs():
        (xa, ya), (xb, yb) = NODES[a - 1], NODES[b - 1]
        mx, my = (xa + xb) // 2, (ya + yb) // 2
        labels += any(at(mx + i, my + j) == EGA[11] for i in range(5) for j in range(5))
    return nodes, labels


def measure_editor(env, reader):
    editor = subprocess.Popen([GRAPHPATH], cwd=HERE, env=env, stdout=subprocess.DEVNULL)
    try:
        window = visible_window_of(env, editor.pid, "^graphpath$")
        xdotool(env, "mousemove", "--window", str(window), "320", "20")
        time.sleep(2.0)
        idle = idle_cpu_percent(editor.pid)
        after_start = memory_kib(editor.pid)
        # The node tool is current at start: every press in the drawing area places a node.
        timer = PressTimer(reader, env, window)
        for x, y in NODES:
            timer.press(x, y)
            timer.release()
        # The connect tool (icon 2), then 100 drags, each from one node to a neighbour: press,
        # half-way, on, release, with pauses as a hand makes them.
        xdotool(env, "mousemove", "--window", str(window), "32", "110", "mousedown", "1",
                "sleep", "0.05", "mouseup", "1", "sleep", "0.05")
        drags_started = time.monotonic()
        for a, b in connection_pairs():
            (xa, ya), (xb, yb) = NODES[a - 1], NODES[b - 1]
            w = str(window)
            xdotool(env, "mousemove", "--window", w, str(xa), str(ya), "mousedown", "1",
                    "sleep", "0.05", "mousemove", "--window", w, str((xa + xb) // 2),
                    str((ya + yb) // 2), "sleep", "0.03", "mousemove", "--window", w, str(xb),
                    str(yb), "sleep", "0.03", "mouseup", "1", "sleep", "0.05")
        drag_seconds = time.monotonic() - drags_started
        time.sleep(0.5)
        if editor.poll() is not None:
            raise RuntimeError(f"graphpath ended early ({editor.returncode})")
        memory = memory_kib(editor.pid)
        nodes, labels = check_editor_picture(reader, window)
        start_cost = xdotool_start_cost(env, window)
        return {"idle": idle, "timer": timer, "memory": memory, "after_start": after_start,
                "nodes": nodes, "labels": labels, "drag_seconds": drag_seconds,
                "xdotool": start_cost}
    finally:
        stop_and_wait(editor)


def side_by_side():
    """The second server's measurements, or None when a program is not built."""
    if not (os.path.exists(GRAPHPATH) and os.path.exists(BARE)):
        return None
    server, env = start_xvfb("1024x768x24")
    reader = None
    try:
        reader = WindowReader(env["DISPLAY"])
        bare = measure_bare(env, reader)
        editor = measure_editor(env, reader)
    finally:
        if reader is not None:
            reader.close()
        server.terminate()
        server.wait()
    return bare, editor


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

    started = time.monotonic()
    measured = side_by_side()
    if measured is None:
        print("graphpath beside a bare SDL program: skipped, graphpath or graphpath_bare_sdl "
              "is not built")
        return 0
    bare, editor = measured
    print("graphpath beside a bare SDL program under Xvfb (1024 x 768, both windows 640 x 480), "
          f"{time.monotonic() - started:.0f} s")

    def mib(values):
        return ", ".join(f"{key} {values[key] / 1024:6.1f}" for key in MEMORY_KEYS) + " MiB"

    for name, figures in (("bare SDL", bare), ("graphpath", editor)):
        timer = figures["timer"]
        print(f"  {name}:")
        print(f"    idle CPU waiting for events (10 s):                 "
              f"{figures['idle']:5.2f} % of one core")
        print(f"    press to the frame showing it, {len(timer.shown)} presses"
              f"{f' ({timer.misses} unseen after 2 s)' if timer.misses else ''}, "
              f"{timer.at_first_read} seen by the first read:")
        print(f"      xdotool started -> first read that sees it:       {ms(timer.shown)}")
        print(f"      xdotool started -> xdotool ended (the press):     {ms(timer.sent)}")
        print(f"      one read of the rectangle (XGetImage 45 x 8):     {ms(timer.reads)}")
        print(f"      one xdotool run that only moves the pointer:      {ms(figures['xdotool'])}")
        if "nodes" in figures:
            print(f"    memory after start-up:              {mib(figures['after_start'])}")
            print(f"    after 70 nodes and 100 connections: {mib(figures['memory'])}")
            print(f"    final picture: {figures['nodes']} of 70 nodes in their fill colour, "
                  f"{figures['labels']} of 100 distance labels; 100 drags took "
                  f"{figures['drag_seconds']:.1f} s")
        else:
            print(f"    memory after start-up:              {mib(figures['after_start'])}")
            print(f"    after the same 70 presses:          {mib(figures['memory'])}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as error:  # a measurement never fails the run of the benchmarks
        print(f"graphpath window: could not measure: {error}")
        sys.exit(0)
