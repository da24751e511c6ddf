#!/bin/sh
# ./run's package handling against stand-ins for dpkg-query, apt-get, sudo and clang on PATH
# (the real package manager is never called): which installed states count as installed, that
# each command asks only for its own packages, that the clang runtime follows the installed
# clang's version, that a busy package lock is waited for, and that other apt-get failures are
# reported with the line to run.
#   sh run_packages_test.sh SOURCE-DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fake=$work/bin
mkdir -p "$fake"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The stand-ins read and write $work/status (lines "package state") and log to $work/apt.log.
cat >"$fake/dpkg-query" <<'SH'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE, for the formats ${Status} (want, error, state) and
# ${db:Status-Status} (the state alone)
for p; do :; done
line=$(grep "^$p " "$STATUS_FILE" | tail -n 1) ||
    { echo "dpkg-query: no packages found matching $p" >&2; exit 1; }
status=${line#* }
case $2 in
*db:Status-Status*) printf '%s' "${status##* }" ;;
*) printf '%s' "$status" ;;
esac
SH
cat >"$fake/apt-get" <<'SH'
#!/bin/sh
echo "apt-get $*" >>"$APT_LOG"
case " $* " in *" update "*) exit 0 ;; esac
if [ -s "$LOCKED_TIMES" ]; then
    n=$(cat "$LOCKED_TIMES")
    if [ "$n" -gt 0 ]; then
        echo $((n - 1)) >"$LOCKED_TIMES"
        echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
        exit 100
    fi
fi
[ -n "$APT_FAILS" ] && { echo "E: Unable to locate package $APT_FAILS" >&2; exit 100; }
installing=0
for a; do
    [ "$a" = install ] && { installing=1; continue; }
    case $a in -*) continue ;; esac
    [ "$installing" = 1 ] && echo "$a install ok installed" >>"$STATUS_FILE"
done
exit 0
SH
printf '#!/bin/sh\nexec "$@"\n' >"$fake/sudo"
printf '#!/bin/sh\n[ "$1" = -dumpversion ] && echo 17.0.6\n' >"$fake/clang"
chmod +x "$fake"/*

STATUS_FILE=$work/status APT_LOG=$work/apt.log LOCKED_TIMES=$work/locked APT_FAILS=""
export STATUS_FILE APT_LOG LOCKED_TIMES APT_FAILS
run() { PATH="$fake:$PATH" sh "$src/run" "$@"; }

# Every state in which dpkg holds a package's files counts as installed; a package only half
# unpacked, or only its configuration files left, or unknown, is missing.
cat >"$work/status" <<'TXT'
cmake install ok triggers-pending
ninja-build install ok half-configured
g++ install ok triggers-awaited
libsdl2-dev install ok unpacked
TXT
got=$(run needs graphpath)
[ "$got" = "" ] || fail "packages in installed states counted as missing: '$got'"
cat >"$work/status" <<'TXT'
cmake install ok installed
ninja-build install reinstreq half-installed
g++ deinstall ok config-files
TXT
got=$(run needs matrixpath)
[ "$got" = "ninja-build g++" ] || fail "matrixpath needs '$got', expected 'ninja-build g++'"

# Each command asks for its own packages only: the text program neither SDL nor emscripten.
: >"$work/status"
got=" $(run needs matrixpath) "
[ "$got" = " cmake ninja-build g++ " ] || fail "matrixpath on an empty machine needs '$got'"
for command_and_package in graphpath:libsdl2-dev web:emscripten test:libgtest-dev \
    test:chromium-headless-shell bench:libbenchmark-dev bench:libboost-graph-dev package:lintian fuzz:clang; do
    command=${command_and_package%%:*}
    package=${command_and_package#*:}
    case " $(run needs "$command") " in
    *" $package "*) ;;
    *) fail "$command does not ask for $package" ;;
    esac
done
for command in graphpath web; do
    case " $(run needs "$command") " in
    *" chromium-headless-shell "* | *" lintian "* | *" clang "*) fail "$command asks for another command's tools" ;;
    esac
done

# The clang runtime is the one of the installed clang's major version.
echo "clang install ok installed" >"$work/status"
case " $(run needs fuzz) " in
*" libclang-rt-17-dev "*) ;;
*) fail "fuzz with clang 17 asks for '$(run needs fuzz)'" ;;
esac

# A busy lock is waited for: apt-get is asked again until it gets it, and the packages end up
# installed.
printf 'cmake install ok installed\n' >"$work/status"
echo 2 >"$work/locked"
: >"$work/apt.log"
out=$(run setup matrixpath 2>&1)
rc=$?
[ "$rc" = 0 ] || fail "setup with a busy lock ended with $rc: $out"
case $out in *"Waiting for the package manager"*"held by process 4242"*) ;;
*) fail "no word of the wait for the lock: $out" ;; esac
installs=$(grep -c ' install ' "$work/apt.log")
[ "$installs" = 3 ] || fail "apt-get install was called $installs times, expected 3 (two locked)"
grep -q -- '--no-install-recommends ninja-build g++$' "$work/apt.log" ||
    fail "apt-get was not asked for exactly the missing packages: $(cat "$work/apt.log")"
[ "$(run needs matrixpath)" = "" ] || fail "after setup still missing: $(run needs matrixpath)"

# Any other failure is reported at once, with the line to run, and ends ./run.
: >"$work/status"
: >"$work/locked"
: >"$work/apt.log"
APT_FAILS=g++
out=$(run setup matrixpath 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "a failed install ended with $rc"
case $out in *"Unable to locate package g++"*"apt-get install -y --no-install-recommends cmake ninja-build g++"*) ;;
*) fail "a failed install does not say what to run: $out" ;; esac
[ "$(grep -c ' install ' "$work/apt.log")" = 1 ] || fail "a failure that is not the lock was retried"

[ "$failures" = 0 ] && echo "ok: ./run's package handling"
exit "$((failures > 0))"
