#!/usr/bin/env python3
"""scripts/check-dll-loads on temporary copies of src/: the tree as it is passes, and each
planted load that could pick up a DLL beside the program fails, naming its file. With --exe,
on small programs built here with the MinGW-w64 toolchain: one that imports only known DLLs
and the common controls passes, one that imports the IP helper library fails, naming it."""
import os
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


COMPILER = "x86_64-w64-mingw32-gcc"
# (program, libraries): each calls one function of each library it links.
PROGRAMS = {
    "known": ('#include <windows.h>\n#include <commctrl.h>\n'
              "int main(void) { InitCommonControls(); return MessageBeep(0) + (int)GetTickCount(); }\n",
              ["-lcomctl32", "-luser32"]),
    "ip_helper": ('#include <winsock2.h>\n#include <iphlpapi.h>\n'
                  "int main(void) { ULONG size = 0; return (int)GetAdaptersInfo(0, &size); }\n",
                  ["-liphlpapi"]),
}


def run_check(root, *exe):
    arguments = ["--exe", str(exe[0])] if exe else []
    return subprocess.run([sys.executable, str(SCRIPT), *arguments, str(root)],
                          capture_output=True, text=True, check=False)


def copy_src(into):
    shutil.copytree(ROOT / "src", into / "src",
                    ignore=shutil.ignore_patterns("*.ico", "*tables.cpp"))


class CheckDllLoadsTest(unittest.TestCase):
    def test_tree_as_it_is_passes(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_loads(self):
        for line, passes in CASES:
            with self.subTest(line=line), tempfile.TemporaryDirectory() as temp:
                root = pathlib.Path(temp)
                copy_src(root)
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
            copy_src(root)
            main = root / "src/app/main_win.cpp"
            text = main.read_text(encoding="utf-8")
            main.write_text(text.replace("SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);",
                                         "", 1), encoding="utf-8")
            result = run_check(root)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("wWinMain", result.stderr)


@unittest.skipUnless(shutil.which(COMPILER), f"{COMPILER} is not installed")
class ImportTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.programs = {}
        for name, (source, libraries) in PROGRAMS.items():
            folder = pathlib.Path(cls.temp.name)
            (folder / f"{name}.c").write_text(source, encoding="utf-8")
            exe = folder / f"{name}.exe"
            subprocess.run([COMPILER, "-s", "-o", str(exe), str(folder / f"{name}.c"), *libraries],
                           check=True)
            cls.programs[name] = exe

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_known_dlls_and_the_common_controls_of_the_manifest_pass(self):
        result = run_check(ROOT, self.programs["known"])
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_an_import_outside_the_known_dlls_fails(self):
        result = run_check(ROOT, self.programs["ip_helper"])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("IMPORTS IPHLPAPI.DLL", result.stderr.upper())
        self.assertNotIn("KERNEL32", result.stderr)

    def test_the_common_controls_without_the_manifests_assembly_fail(self):
        with tempfile.TemporaryDirectory() as temp:
            root = pathlib.Path(temp)
            copy_src(root)
            manifest = root / "src/app/tarnwick.manifest"
            manifest.write_text(manifest.read_text(encoding="utf-8").replace(
                "Microsoft.Windows.Common-Controls", "Another.Assembly"), encoding="utf-8")
            result = run_check(root, self.programs["known"])
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("IMPORTS COMCTL32", result.stderr.upper())

    def test_a_program_without_an_import_table_fails(self):
        result = run_check(ROOT, pathlib.Path(os.devnull))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no import table", result.stderr)


if __name__ == "__main__":
    unittest.main()
