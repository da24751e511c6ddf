#!/bin/sh
# Runs one page test file (page_test.mjs unless named) on the built web edition in PAGE_FOLDER.
#   sh run_page_test.sh PAGE_FOLDER [TEST.mjs]
# Skips (exit 77) where the web edition has not been built or the page driver is not installed:
# `./run test` does both before the suite; other build folders (the sanitizer pass) have no page
# of their own.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
driver=$here/../../../scripts/page-driver
page=${1:?usage: run_page_test.sh PAGE_FOLDER [TEST.mjs]}
test_file=${2:-page_test.mjs}
if [ ! -f "$page/index.html" ] || [ ! -f "$page/graphpath.wasm" ] || [ ! -f "$page/graphpath.data" ]; then
    echo "skipped: no web edition in $page (./run test and ./run web build it)"
    exit 77
fi
if [ ! -f "$driver/node_modules/playwright-core/package.json" ]; then
    echo "skipped: the page driver is not installed (./run test installs it before the suite)"
    exit 77
fi
exec node "$here/$test_file" "$page"
