#!/bin/sh
# Runs one page test file on the built web edition in PAGE_FOLDER; with PATTERN, only its tests
# whose names match it (a regular expression), so that one file can make several CTest entries.
#   sh run_page_test.sh PAGE_FOLDER TEST.mjs [PATTERN]
# Skips (exit 77) where the web edition has not been built or the page driver is not installed:
# `./run test` does both before the suite; other build folders (the sanitizer pass) have no page
# of their own.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
driver=$here/../../../scripts/page-driver
page=${1:?usage: run_page_test.sh PAGE_FOLDER TEST.mjs}
test_file=${2:?usage: run_page_test.sh PAGE_FOLDER TEST.mjs [PATTERN]}
pattern=${3:-}
if [ ! -f "$page/index.html" ] || [ ! -f "$page/graphpath.wasm" ] || [ ! -f "$page/graphpath.data" ]; then
    echo "skipped: no web edition in $page (./run test and ./run web build it)"
    exit 77
fi
for module in playwright-core axe-core; do
    if [ ! -f "$driver/node_modules/$module/package.json" ]; then
        echo "skipped: the page driver is not installed (./run test installs it before the suite)"
        exit 77
    fi
done
if [ -n "$pattern" ]; then
    exec node --test-name-pattern="$pattern" "$here/$test_file" "$page"
fi
exec node "$here/$test_file" "$page"
