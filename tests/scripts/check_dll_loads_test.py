#!/usr/bin/env python3
"""scripts/check-dll-loads on temporary copies of src/: the tree as it is passes, and each
planted load that could pick up a DLL beside the program fails, naming its file."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "check-dll-loads"
PLANTED_IN = "src/connect/client_launch_win.cpp"

# (line to add, whether the tree must still pass)
CASES = [
    ('static HMODULE a = LoadLibraryW(L"bcrypt.dll");', False),
    ('static HMODULE b = LoadLibraryA("bcrypt.dll");', False),
    ('static HMODULE c = LoadLibraryExW(L"bcrypt.dll", nullptr, 0);', False),
    ('static HMODULE d = LoadLibraryExW(L"bcrypt.dll", nullptr,\n'
     '                                  LOAD_LIBRARY_SEARCH_SYSTEM32);', True),
    ('// LoadLibraryW(L"only a comment.dll");', True),
]


def run_check(root):
    return subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True,
                          text=True, check=False)


class CheckDllLoadsTest(unittest.TestCase):
    def test_tree_as_it_is_passes(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_loads(self):
        for line, passes in CASES:
            with self.subTest(line=line), tempfile.TemporaryDirectory() as temp:
                root = pathlib.Path(temp)
                shutil.copytree(ROOT / "src", root / "src",
                                ignore=shutil.ignore_patterns("*.ico", "*tables.cpp"))
                target = root / PLANTED_IN
                target.write_text(target.read_text(encoding="utf-8") + line + "\n",
                                  encoding="utf-8")
                result = run_check(root)
                if passes:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(PLANTED_IN, result.stderr)

    def test_a_start_without_the_hardening_first_fails(self):
        with tempfile.TemporaryDirectory() as temp:
            root = pathlib.Path(temp)
            shutil.copytree(ROOT / "src", root / "src",
                            ignore=shutil.ignore_patterns("*.ico", "*tables.cpp"))
            main = root / "src/app/main_win.cpp"
            text = main.read_text(encoding="utf-8")
            main.write_text(text.replace("SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);",
                                         "", 1), encoding="utf-8")
            result = run_check(root)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("wWinMain", result.stderr)


if __name__ == "__main__":
    unittest.main()
