#!/usr/bin/python3
"""graphpath's window beside two bare SDL programs in a real X server (Xvfb), in one run; the
figures are printed, never asserted.

The programs, one after the other in one Xvfb of 1024 x 768, where graphpath's window opens at
640 x 480 like the others:
- graphpath_bare_sdl: a 640 x 480 window with SDL's default renderer (OpenGL on Mesa's software
  rasteriser here), filled grey, then black or white on every left press;
- graphpath_bare_surface: the same through the window surface, as graphpath draws;
- graphpath.

For each:
- start-up to the first frame, seen from outside: the clock is read before the program is
  started, then the window is looked for and a pixel of it read back (XGetImage) until it shows
  the program's first picture (5 starts, median);
- idle while waiting for a press (10 s, the pointer resting in the window): CPU time of all
  threads, the main thread's wakeups (context switches) per second, the number of threads;
- a left press to the frame that shows it, seen from outside: the clock is read before xdotool
  is started, then a small rectangle of the window is read back until it changes (graphpath:
  70 nodes placed; the bare programs: 70 fills), median and maximum;
- peak memory (VmHWM) after start-up and after the presses (graphpath: after 70 nodes and 100
  connections made with real xdotool events);
graphpath alone:
- a continuous connection drag: press on a node and 400 moves 5 ms apart, CPU time of the
  program over the drag's time;
- peak memory after its window has been made 1920 x 1440, 3840 x 2160, 7680 x 4320,
  16384 x 12288 and 32767 x 32767 in turn (and whether it still runs).

usage: graphpath_window_bench [FOLDER]   FOLDER holds the graphpath (and its pictures) to
measure, the folder of this script unless given; the bare programs are always the ones beside
this script. Other arguments are ignored, so that it runs with the benchmark programs' options.
"""
import ctypes
import ctypes.util
import fcntl
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BARE_SDL = os.path.join(HERE, "graphpath_bare_sdl")
BARE_SURFACE = os.path.join(HERE, "graphpath_bare_surface")

GREY, BLUE, BLACK = 0xAAAAAA, 0x0000AA, 0x000000


# The helpers of the tests and the screenshot (filled in when the build copies this script):
# the X servers of all of them start in turn, under a lock on that file.
X11_HELPERS = "@PROJECT_SOURCE_DIR@/scripts/graphpath-x11.sh"


def lock_names(number, pid):
    """Whether the X server lock of the display names the process."""
    try:
        with open(f"/tmp/.X{number}-lock") as lock:
            return lock.read().strip() == str(pid)
    except OSError:
        return False


def start_xvfb(size="1024x768x24"):
    """An X server on a free display number: it is the server's once its lock names it (a
    server that finds its number taken ends, and the next is tried). Started under the lock that
    the tests' X servers take too (scripts/graphpath-x11.sh), in turn with them."""
    with open(X11_HELPERS) as helpers:
        fcntl.flock(helpers, fcntl.LOCK_EX)
        for number in range(200 + os.getpid() % 500, 200 + os.getpid() % 500 + 20):
            server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", size,
                                       "-nolisten", "tcp", "-noreset"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            env = dict(os.environ, DISPLAY=f":{number}")
            for _ in range(250):
                if server.poll() is not None:
                    break
                if lock_names(number, server.pid) and subprocess.run(
                        ["xdotool", "getdisplaygeometry"], env=env, capture_output=True,
                        check=False).returncode == 0:
                    return server, env
                time.sleep(0.02)
            server.kill()
            server.wait()
    raise RuntimeError("Xvfb did not start")


def cpu_seconds(pid):
    """CPU time of all the process's threads, from the scheduler's accounting."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total / 1e9


def main_thread_switches(pid):
    """Voluntary and involuntary context switches of the main thread: one per wakeup."""
    total = 0
    with open(f"/proc/{pid}/task/{pid}/status") as status:
        for line in status:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


def idle_figures(pid, seconds=10.0):
    cpu, switches, start = cpu_seconds(pid), main_thread_switches(pid), time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return {"cpu": 100.0 * (cpu_seconds(pid) - cpu) / elapsed,
            "wakeups": (main_thread_switches(pid) - switches) / elapsed,
            "threads": len(os.listdir(f"/proc/{pid}/task"))}


def peak_memory_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, as far as they are read here."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Screen:
    """Windows and their pixels straight from the X server through libX11: one round trip per
    look, far cheaper than starting xdotool, import or xwd for every look."""

    def __init__(self, display_name):
        path = ctypes.util.find_library("X11")
        if path is None:
            raise RuntimeError("libX11 not found")
        x11 = ctypes.CDLL(path)
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                   ctypes.POINTER(ctypes.c_char_p)]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        # Xlib's own handler ends the process on an error (a window not yet mapped, say); this
        # one lets the call return nothing instead.
        self.on_error = ERROR_HANDLER(lambda display, event: 0)
        x11.XSetErrorHandler(self.on_error)
        self.x11 = x11
        self.display = x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")
        self.root = x11.XDefaultRootWindow(self.display)

    def window_named(self, name):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, self.root, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return None
        found = None
        try:
            for k in range(count.value):
                title = ctypes.c_char_p()
                if self.x11.XFetchName(self.display, children[k], ctypes.byref(title)) and title:
                    if title.value == name.encode():
                        found = children[k]
                    self.x11.XFree(title)
        finally:
            if children:
                self.x11.XFree(children)
        return found

    def read(self, window, x, y, width, height):
        """The rectangle's pixels as 0xRRGGBB values, row by row; None when it cannot be read."""
        image = self.x11.XGetImage(self.display, window, x, y, width, height, 0xFFFFFFFF, 2)
        if not image:
            return None
        try:
            header = image.contents
            raw = ctypes.string_at(header.data, header.bytes_per_line * height)
        finally:
            self.x11.XDestroyImage(image)
        return [int.from_bytes(raw[row * header.bytes_per_line + 4 * col:][:4], "little")
                & 0xFFFFFF for row in range(height) for col in range(width)]

    def close(self):
        self.x11.XCloseDisplay(self.display)


def xdotool(env, *arguments):
    """One xdotool run, bounded; xdotool's own sleep commands give the pauses between steps."""
    done = subprocess.run(["timeout", "10", "xdotool", *arguments], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(arguments[:3])} ... failed ({done.returncode})")


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def first_frame_ms(screen, command, cwd, env, name, shown):
    """From just before the start to the first read of the window that shows its picture."""
    t0 = time.monotonic_ns()
    program = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while time.monotonic_ns() - t0 < 20e9:
            window = screen.window_named(name)
            if window is not None and shown(screen, window):
                return (time.monotonic_ns() - t0) / 1e6
        raise RuntimeError(f"{name} showed no first frame")
    finally:
        stop(program)


def editor_shown(screen, window):
    """graphpath's start-up screen: the grey background, the black canvas, the header."""
    pixels = screen.read(window, 5, 5, 1, 1), screen.read(window, 5, 300, 1, 1), \
        screen.read(window, 300, 250, 1, 1)
    return pixels == ([BLUE], [GREY], [BLACK])


def bare_shown(screen, window):
    return screen.read(window, 320, 240, 1, 1) == [GREY]


# Left-press positions for 70 nodes: a 10 x 7 grid 50 px apart inside the drawing area
# (80, 60)-(580, 420), so that no two hit boxes (centre +- 20 px) overlap.
NODES = [(105 + 50 * (k % 10), 85 + 50 * (k // 10)) for k in range(70)]


def connection_pairs():
    """100 distinct pairs of grid neighbours (node numbers from 1): the 63 in a row, then 37 in
    a column, so that every line is 50 px long and crosses no other node."""
    pairs = [(r * 10 + c + 1, r * 10 + c + 2) for r in range(7) for c in range(9)]
    pairs += [(r * 10 + c + 1, r * 10 + c + 11) for r in range(6) for c in range(10)]
    return pairs[:100]


def press_to_frame(screen, env, window, points):
    """For each point: a left press there, and the time until the 45 x 8 rectangle above it
    (across a node's circle, clear of the cursor) changes, read back once xdotool has ended;
    then the release."""
    shown = []
    for x, y in points:
        strip = (window, x - 22, y - 10, 45, 8)
        before = screen.read(*strip)
        t0 = time.monotonic_ns()
        xdotool(env, "mousemove", "--window", str(window), str(x), str(y), "mousedown", "1")
        while True:
            seen = screen.read(*strip)
            now = time.monotonic_ns()
            if seen != before:
                shown.append((now - t0) / 1e6)
                break
            if now - t0 > 2e9:
                break  # not seen: left out
        xdotool(env, "sleep", "0.05", "mouseup", "1", "sleep", "0.05")
    return shown


def measure(screen, env, name, command, cwd, shown, editor):
    starts = [first_frame_ms(screen, command, cwd, env, name, shown) for _ in range(5)]
    program = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    figures = {"start": starts}
    try:
        window = None
        for _ in range(400):
            window = screen.window_named(name)
            if window is not None and shown(screen, window):
                break
            time.sleep(0.05)
        xdotool(env, "mousemove", "--window", str(window), "320", "20")
        time.sleep(2.0)
        figures.update(idle_figures(program.pid))
        figures["memory_start"] = peak_memory_mib(program.pid)
        figures["press"] = press_to_frame(screen, env, window, NODES)
        if editor:
            make_connections(env, window)
            figures["drag"] = drag_cpu(env, window, program.pid)
        time.sleep(0.5)
        figures["memory_work"] = peak_memory_mib(program.pid)
        if editor:
            figures["sizes"] = memory_at_sizes(env, window, program)
    finally:
        stop(program)
    return figures


def make_connections(env, window):
    """The connect tool, then 100 drags between grid neighbours, each as a hand makes them."""
    w = str(window)
    xdotool(env, "mousemove", "--window", w, "32", "110", "mousedown", "1", "sleep", "0.05",
            "mouseup", "1", "sleep", "0.05")
    for a, b in connection_pairs():
        (xa, ya), (xb, yb) = NODES[a - 1], NODES[b - 1]
        xdotool(env, "mousemove", "--window", w, str(xa), str(ya), "mousedown", "1",
                "sleep", "0.05", "mousemove", "--window", w, str((xa + xb) // 2),
                str((ya + yb) // 2), "sleep", "0.03", "mousemove", "--window", w, str(xb),
                str(yb), "sleep", "0.03", "mouseup", "1", "sleep", "0.05")


def drag_cpu(env, window, pid):
    """A rubber band dragged from node 1 in a circle of 400 moves 5 ms apart, released over the
    canvas away from any node: the program's CPU time over the time the drag took."""
    w = str(window)
    xdotool(env, "mousemove", "--window", w, str(NODES[0][0]), str(NODES[0][1]), "mousedown", "1")
    moves = []
    for k in range(400):
        moves += ["mousemove", "--window", w, str(330 + (k * 7) % 200 - 100),
                  str(240 + (k * 13) % 140 - 70), "sleep", "0.005"]
    cpu, start = cpu_seconds(pid), time.monotonic()
    xdotool(env, *moves)
    elapsed = time.monotonic() - start
    used = cpu_seconds(pid) - cpu
    xdotool(env, "mousemove", "--window", w, "330", "430", "mouseup", "1")
    return 100.0 * used / elapsed


WINDOW_SIZES = [(1920, 1440), (3840, 2160), (7680, 4320), (16384, 12288), (32767, 32767)]


def memory_at_sizes(env, window, program):
    sizes = []
    for width, height in WINDOW_SIZES:
        if program.poll() is not None:
            sizes.append((width, height, None))
            continue
        subprocess.run(["timeout", "10", "xdotool", "windowsize", str(window), str(width),
                        str(height)], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        sizes.append((width, height,
                      peak_memory_mib(program.pid) if program.poll() is None else None))
    return sizes


def main():
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"graphpath window: skipped, {tool} is not installed")
            return 0
    folder = next((a for a in sys.argv[1:] if os.path.isdir(a)), HERE)
    graphpath = os.path.join(os.path.abspath(folder), "graphpath")
    programs = [("graphpath_bare_sdl", [BARE_SDL], HERE, bare_shown, False),
                ("graphpath_bare_surface", [BARE_SURFACE], HERE, bare_shown, False),
                ("graphpath", [graphpath], os.path.dirname(graphpath), editor_shown, True)]
    programs = [p for p in programs if os.path.exists(p[1][0])]
    server, env = start_xvfb()
    screen = None
    started = time.monotonic()
    results = []
    try:
        screen = Screen(env["DISPLAY"])
        for name, command, cwd, shown, editor in programs:
            results.append((name, measure(screen, env, name, command, cwd, shown, editor)))
    finally:
        if screen is not None:
            screen.close()
        server.terminate()
        server.wait()

    def ms(values):
        if not values:
            return "none seen"
        return (f"median {statistics.median(values):6.1f} ms, max {max(values):6.1f} ms "
                f"({len(values)})")

    print(f"graphpath window beside bare SDL programs under Xvfb 1024 x 768, all windows "
          f"640 x 480 ({graphpath}), {time.monotonic() - started:.0f} s")
    for name, f in results:
        print(f"  {name}:")
        print(f"    start-up to the first frame, 5 starts:    {ms(f['start'])}")
        print(f"    idle 10 s: CPU {f['cpu']:.3f} % of one core, main thread "
              f"{f['wakeups']:.1f} wakeups/s, {f['threads']} threads")
        print(f"    left press to the frame showing it:       {ms(f['press'])}")
        work = "70 nodes and 100 connections" if "drag" in f else "70 presses"
        print(f"    peak memory after start-up {f['memory_start']:.1f} MiB, after {work} "
              f"{f['memory_work']:.1f} MiB")
        if "drag" in f:
            print(f"    continuous connection drag (400 moves 5 ms apart): "
                  f"CPU {f['drag']:.1f} % of one core")
            for width, height, peak in f["sizes"]:
                state = f"{peak:.1f} MiB" if peak is not None else "the program had ended"
                print(f"    peak memory once the window was {width} x {height}: {state}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as error:  # a measurement never fails the run of the benchmarks
        print(f"graphpath window: could not measure: {error}")
        sys.exit(0)
