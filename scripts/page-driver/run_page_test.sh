#!/bin/sh
# Runs a page test file on the built web edition in PAGE_FOLDER, or starts and stops the one
# browser that the page tests of a CTest run share (browser_server.mjs; page_tests.cmake makes
# them its fixture's setup and cleanup).
#   sh run_page_test.sh PAGE_FOLDER FILES [--part K/N] TEST.mjs [ARGUMENT...]
#   sh run_page_test.sh PAGE_FOLDER - --browser start|stop STATE_FOLDER
# FILES are the page's files the test needs, separated by commas; with --part, the file runs
# part K of its tests split N ways (page_fixture.mjs), so that one file can make several CTest
# entries that run side by side. A test skips (exit 77) where the web edition has not been built or the
# page driver is not installed: `./run test` does both before the suite; other build folders
# (the sanitizer pass) have no page of their own, and start no browser either.
set -eu
usage='usage: run_page_test.sh PAGE_FOLDER FILES [--part K/N] TEST.mjs [ARGUMENT...]'
here=$(cd "$(dirname "$0")" && pwd)
page=${1:?$usage}
files=${2:?$usage}
shift 2

missing=""
for module in playwright-core axe-core; do
    if [ ! -f "$here/node_modules/$module/package.json" ]; then
        missing="the page driver is not installed (./run test installs it before the suite)"
    fi
done

if [ "${1:-}" = --browser ]; then
    action=${2:?$usage}
    state=${3:?$usage}
    if [ "$action" = start ]; then
        if [ -z "$missing" ] && ! ls "$page"/*.wasm >/dev/null 2>&1; then
            missing="no web edition in $page"
        fi
        if [ -n "$missing" ]; then
            echo "no browser started: $missing; the page tests skip"
            exit 0
        fi
    elif [ -n "$missing" ]; then
        exit 0
    fi
    # exec: the server watches its starter's parent, CTest, and ends when that is gone.
    exec node "$here/browser_server.mjs" "$action" "$state"
fi

if [ -z "$missing" ]; then
    old_ifs=$IFS
    IFS=,
    for file in $files; do
        if [ ! -f "$page/$file" ]; then
            missing="no $file in $page (./run test and ./run web build the web edition)"
        fi
    done
    IFS=$old_ifs
fi
if [ -n "$missing" ]; then
    echo "skipped: $missing"
    exit 77
fi
if [ "${1:-}" = --part ]; then
    PAGE_TEST_PART=${2:?$usage}
    export PAGE_TEST_PART
    shift 2
fi
test_file=${1:?$usage}
shift
exec node "$test_file" "$page" "$@"
