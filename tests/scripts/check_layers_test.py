#!/usr/bin/env python3
"""scripts/check-layers on temporary copies of the tree: the tree as it is passes, and
each planted include against the layers fails, naming the file that holds it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "check-layers"

# (file to plant in, line to add, whether the tree must still pass)
CASES = [
    ("src/ui/list_view_win.cpp", '#include "app/resource.h"', False),
    ("src/ui/dpi_scale.cpp", '#include "servers/server_rows.h"', False),
    ("src/base/utf8.cpp", '#include "store/text_codec.h"', False),
    ("src/store/text_codec.cpp", '#include "monitor/expiry_rule.h"', False),
    ("src/monitor/expiry_cells.cpp", '#include "servers/server_rows.h"', False),
    ("src/servers/server_rows.cpp", '#include "accounts/account_rows.h"', False),
    ("src/accounts/account_rows.cpp", '#include "servers/server_rows.h"', False),
    ("src/connect/rdp_profile.cpp", '#include "app/program.h"', False),
    ("src/servers/groups.cpp", '#include "fixtures/scratch_directory.h"', False),
    ("tools/make_demo.cpp", '#include "../tests/fixtures/eventually.h"', False),
    ("fuzz/json_document_fuzz.cpp", '#include "tests/fixtures/eventually.h"', False),
    ("tools/CMakeLists.txt", "target_sources(make_demo PRIVATE ../tests/fixtures/eventually.h)",
     False),
    # The same files spelled relative to the including file, or in angle brackets.
    ("src/ui/list_view_win.cpp", '#include "../app/resource.h"', False),
    ("src/store/text_codec.cpp", '#include "../servers/groups.h"', False),
    ("src/store/text_codec.cpp", "#include <servers/groups.h>", False),
    ("src/store/text_codec.cpp", '#include "./../monitor/expiry_rule.h"', False),
    ("src/servers/server_rows.cpp", '#include "monitor/expiry_rule.h"', True),
    ("src/servers/groups.cpp", '#include "../store/file_io.h"', True),
    ("src/store/text_codec.cpp", "#include <store/file_io.h>", True),
    ("src/store/text_codec.cpp", "#include <windows.h>", True),
    ("src/accounts/account_rows.cpp", '#include "ui/cell_colours.h"', True),
    ("src/app/program.cpp", '#include "connect/rdp_profile.h"', True),
]


def run_check(root):
    return subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True,
                          text=True, check=False)


class CheckLayersTest(unittest.TestCase):
    def copy_tree(self, into):
        for folder in ("src", "tools", "fuzz", "tests"):
            if (ROOT / folder).is_dir():
                shutil.copytree(ROOT / folder, into / folder,
                                ignore=shutil.ignore_patterns("*.ico", "*tables.cpp"))

    def test_tree_as_it_is_passes(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_includes(self):
        for planted_in, line, passes in CASES:
            with self.subTest(file=planted_in, line=line), tempfile.TemporaryDirectory() as temp:
                root = pathlib.Path(temp)
                self.copy_tree(root)
                target = root / planted_in
                target.write_text(target.read_text(encoding="utf-8") + line + "\n",
                                  encoding="utf-8")
                result = run_check(root)
                if passes:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(planted_in, result.stderr)


if __name__ == "__main__":
    unittest.main()
