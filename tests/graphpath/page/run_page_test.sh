#!/bin/sh
# Runs the page test on the built web edition in PAGE_FOLDER.
#   sh run_page_test.sh PAGE_FOLDER
# Skips (exit 77) where the web edition has not been built or the page driver is not installed:
# `./run test` does both before the suite; other build folders (the sanitizer pass) have no page
# of their own.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
driver=$here/../../../scripts/page-driver
page=${1:?usage: run_page_test.sh PAGE_FOLDER}
if [ ! -f "$page/index.html" ] || [ ! -f "$page/graphpath.wasm" ] || [ ! -f "$page/graphpath.data" ]; then
    echo "skipped: no web edition in $page (./run test and ./run web build it)"
    exit 77
fi
if [ ! -f "$driver/node_modules/playwright-core/package.json" ]; then
    echo "skipped: the page driver is not installed (./run test installs it before the suite)"
    exit 77
fi
exec node "$here/page_test.mjs" "$page"
