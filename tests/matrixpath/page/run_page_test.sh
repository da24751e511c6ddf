#!/bin/sh
# Runs one test file of matrixpath's page on the built web edition in PAGE_FOLDER, with the
# arguments after it.
#   sh run_page_test.sh PAGE_FOLDER TEST.mjs [ARGUMENT...]
# Skips (exit 77) where the web edition has not been built or the page driver is not installed:
# `./run test` does both before the suite; other build folders (the sanitizer pass) have no page
# of their own.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
driver=$here/../../../scripts/page-driver
page=${1:?usage: run_page_test.sh PAGE_FOLDER TEST.mjs [ARGUMENT...]}
test_file=${2:?usage: run_page_test.sh PAGE_FOLDER TEST.mjs [ARGUMENT...]}
shift 2
if [ ! -f "$page/matrixpath.html" ] || [ ! -f "$page/matrixpath.wasm" ]; then
    echo "skipped: no web edition of matrixpath in $page (./run test and ./run web build it)"
    exit 77
fi
for module in playwright-core axe-core; do
    if [ ! -f "$driver/node_modules/$module/package.json" ]; then
        echo "skipped: the page driver is not installed (./run test installs it before the suite)"
        exit 77
    fi
done
exec node "$here/$test_file" "$page" "$@"
