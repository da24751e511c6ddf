#!/usr/bin/python3
"""The layer check on small trees made for each case: a tree within its layers passes, and each
way out of them (an upward include written plainly, through "..", with angle brackets or as a
JavaScript import, a file in a folder the table does not name, a table that names a missing
folder) fails, naming the file and line or the folder."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

TABLE = """# Map

Some text, and a table that is not the one:

| a | b |
|---|---|
| `top/` | `low/` |

## Who may include whom

| folder or file | what | may include |
|---|---|---|
| `low/` | the bottom | — |
| `high/` | above low | `low/` |
| `high/main.cpp` | joins top in | `low/`, `top/` |
| `top/` | the top | `high/`, `low/` |
| `tests/low/` | low's tests | `low/` |
"""

# The tree within its layers: every include reaches down or stays in its folder.
CLEAN = {
    "low/base.h": "#pragma once\n",
    "low/base.cpp": '#include "low/base.h"\n#include "base.h"\n#include <vector>\n',
    "high/mid.h": '#pragma once\n#include "low/base.h"\n',
    "high/mid.cpp": '#include "high/mid.h"\n#include "generated/not_in_tree.h"\n',
    "high/main.cpp": '#include "top/app.h"\n#include "high/mid.h"\n',
    "top/app.h": '#pragma once\n#include "high/mid.h"\n',
    "top/page.mjs": "import { a } from '../high/helper.mjs';\nimport fs from 'node:fs';\n",
    "high/helper.mjs": "export const a = 1;\n",
    "tests/low/support.h": "#pragma once\n",
    "tests/low/base_test.cpp": '#include "low/base.h"\n#include "support.h"\n',
    "docs/notes.txt": "not a source file\n",
}


def run_check(files, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**files, "docs/architecture.md": table}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        # A build folder inside the tree is no part of it.
        os.makedirs(os.path.join(root, "out", "x"))
        open(os.path.join(root, "out", "CMakeCache.txt"), "w").close()
        with open(os.path.join(root, "out", "x", "generated.cpp"), "w") as f:
            f.write('#include "top/app.h"\n')
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class LayerCheck(unittest.TestCase):
    def test_a_tree_within_its_layers_passes(self):
        code, out = run_check(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("within the layers", out)

    def test_each_way_out_of_the_layers_fails_naming_where(self):
        cases = [
            # (what is planted, files changed or added, what the report must say)
            ("an upward include", {"low/base.cpp": '#include <vector>\n#include "high/mid.h"\n'},
             'low/base.cpp:2: includes "high/mid.h" of `high/`; `low/` may include nothing'),
            ("an upward include through ..", {"low/up.cpp": '#include "../top/app.h"\n'},
             'low/up.cpp:1: includes "../top/app.h" of `top/`'),
            ("an upward include in angle brackets", {"low/up.h": "#include <high/mid.h>\n"},
             'low/up.h:1: includes "high/mid.h" of `high/`'),
            ("a file row's right taken by its folder", {"high/other.cpp": '#include "top/app.h"\n'},
             'high/other.cpp:1: includes "top/app.h" of `top/`; `high/` may include `low/`'),
            ("a test reaching past what its row names", {"tests/low/up_test.cpp": '#include "high/mid.h"\n'},
             "tests/low/up_test.cpp:1"),
            ("an upward JavaScript import", {"high/helper.mjs": "import { b } from '../top/page.mjs';\n"},
             'high/helper.mjs:1: includes "../top/page.mjs" of `top/`'),
            ("a source file in a folder the table does not name", {"extra/new.cpp": "int x;\n"},
             "extra/new.cpp: in a folder the table does not name"),
        ]
        for what, planted, expected in cases:
            with self.subTest(what):
                code, out = run_check({**CLEAN, **planted})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_table_that_names_what_is_not_there_fails(self):
        cases = [
            ("a missing folder", TABLE + "| `gone/` | removed | — |\n", "`gone/`, which is not in the tree"),
            ("a right to a folder no row names", TABLE.replace("| `low/` | the bottom | — |",
                                                               "| `low/` | the bottom | `ghost/` |"),
             "`low/` may include `ghost/`, which the table does not name"),
            ("no table at all", "# Map\n", "no heading 'Who may include whom'"),
        ]
        for what, table, expected in cases:
            with self.subTest(what):
                code, out = run_check(CLEAN, table)
                self.assertNotEqual(code, 0, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
