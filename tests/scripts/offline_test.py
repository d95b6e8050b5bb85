#!/usr/bin/env python3
"""The test run's network and scripts/offline, which gives it: the run is in a network
namespace where the loopback is the only device up, so a connect to any other address fails
at once with "network unreachable" and nothing leaves this machine. scripts/offline nests
harmlessly, makes a new namespace from one that is not so, joins the namespace of a Wine
prefix's server, and runs nothing when it cannot keep the command off the network.

Every check that sends or makes namespaces first makes sure that the run is inside such a
namespace, and stops there when it is not: all of it happens inside."""
import errno
import os
import pathlib
import shutil
import socket
import stat
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
OFFLINE = str(ROOT / "scripts" / "offline")
IP = shutil.which("ip") or "/usr/sbin/ip"
UNSHARE = shutil.which("unshare") or "/usr/bin/unshare"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"

# (family, kind, address) that a probe of a test could aim at.
BEYOND_LOOPBACK = [
    (socket.AF_INET, socket.SOCK_STREAM, "10.0.0.1"),
    (socket.AF_INET, socket.SOCK_STREAM, "192.168.1.10"),
    (socket.AF_INET6, socket.SOCK_STREAM, "2001:db8::1"),
    (socket.AF_INET, socket.SOCK_DGRAM, "10.0.0.2"),
]


def links_up():
    output = subprocess.run([IP, "-o", "link", "show", "up"], capture_output=True, text=True,
                            check=True).stdout
    return sorted(line.split(": ")[1] for line in output.splitlines())


def own_namespace():
    return os.readlink("/proc/self/ns/net")


def run(*command, env=None):
    return subprocess.run(command, capture_output=True, text=True, check=False, env=env,
                          timeout=60)


class OfflineNetworkTest(unittest.TestCase):
    def setUp(self):
        self.assertEqual(links_up(), ["lo"],
                         "the tests run with this machine's network; run them through "
                         "scripts/offline (scripts/test does)")

    def test_connects_beyond_the_loopback_fail_at_once(self):
        for family, kind, address in BEYOND_LOOPBACK:
            with self.subTest(address=address), socket.socket(family, kind) as probe:
                probe.setblocking(False)
                self.assertEqual(probe.connect_ex((address, 3389)), errno.ENETUNREACH)

    def test_echo_request_beyond_the_loopback_finds_no_network(self):
        echo = bytes([8, 0, 0xF7, 0xFF, 0, 0, 0, 0])  # type 8, checksum of the rest
        with socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP) as probe:
            with self.assertRaises(OSError) as raised:
                probe.sendto(echo, ("192.168.1.10", 0))
        self.assertEqual(raised.exception.errno, errno.ENETUNREACH)

    def test_loopback_answers(self):
        for family, address in [(socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1")]:
            with self.subTest(address=address), socket.socket(family) as listener:
                listener.bind((address, 0))
                listener.listen()
                with socket.create_connection(listener.getsockname()[:2], timeout=30):
                    pass

    def test_nested_run_stays_in_the_namespace(self):
        self.assertEqual(run(OFFLINE, "--check").returncode, 0)
        nested = run(OFFLINE, "readlink", "/proc/self/ns/net")
        self.assertEqual(nested.returncode, 0, nested.stderr)
        self.assertEqual(nested.stdout.strip(), own_namespace())

    def test_from_a_namespace_with_the_loopback_down_a_new_one_is_made(self):
        # A namespace of its own, made here, has the loopback down.
        script = ('readlink /proc/self/ns/net; "$1" --check && echo inside; '
                  '"$1" sh -c "readlink /proc/self/ns/net; $2 -o link show up"')
        result = run(UNSHARE, "--net", "sh", "-c", script, "-", OFFLINE, IP)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertNotIn("inside", lines)
        down_namespace, new_namespace, *new_links = lines
        self.assertNotEqual(new_namespace, down_namespace)
        self.assertNotEqual(new_namespace, own_namespace())
        self.assertEqual([link.split(": ")[1] for link in new_links], ["lo"])

    def test_without_a_namespace_to_make_nothing_runs(self):
        with tempfile.TemporaryDirectory() as temp:
            fake = pathlib.Path(temp) / "unshare"
            fake.write_text("#!/bin/sh\nexit 1\n", encoding="utf-8")
            fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
            marker = pathlib.Path(temp) / "ran"
            env = dict(os.environ, PATH=f"{temp}:{os.environ['PATH']}")
            result = run(UNSHARE, "--net", OFFLINE, "touch", str(marker), env=env)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("cannot make a network namespace", result.stderr)
            self.assertFalse(marker.exists())


class WinePrefixTest(unittest.TestCase):
    """A prefix's wineserver opens the sockets of the prefix's programs, so a command given
    the prefix runs in the server's namespace."""

    def setUp(self):
        self.assertEqual(links_up(), ["lo"],
                         "the tests run with this machine's network; run them through "
                         "scripts/offline (scripts/test does)")
        if not os.access(WINESERVER, os.X_OK):
            self.skipTest("wineserver is not installed")
        temp = tempfile.TemporaryDirectory()
        self.addCleanup(temp.cleanup)
        self.prefix = temp.name
        self.addCleanup(self.stop_server)

    def stop_server(self):
        run(WINESERVER, "-k", env=dict(os.environ, WINEPREFIX=self.prefix))
        run(WINESERVER, "-w", env=dict(os.environ, WINEPREFIX=self.prefix))

    def namespace_through_offline(self, *prefix_command):
        result = run(*prefix_command, OFFLINE, "--wine-prefix", self.prefix, "readlink",
                     "/proc/self/ns/net")
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()

    def test_server_starts_here_and_a_command_from_elsewhere_joins_it(self):
        self.assertEqual(self.namespace_through_offline(), own_namespace())
        self.assertEqual(run(OFFLINE, "--check", "--wine-prefix", self.prefix).returncode, 0)
        # From a namespace with the loopback down, the command joins the server's.
        self.assertEqual(self.namespace_through_offline(UNSHARE, "--net"), own_namespace())

    def test_a_server_in_a_namespace_with_more_than_the_loopback_is_refused(self):
        # Its namespace has the loopback down: not one with only the loopback up.
        # The server lives on: it must not hold output that this test waits for.
        started = subprocess.run([UNSHARE, "--net", WINESERVER, "-p"], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 env=dict(os.environ, WINEPREFIX=self.prefix), check=False,
                                 timeout=60)
        self.assertEqual(started.returncode, 0)
        marker = pathlib.Path(self.prefix) / "ran"
        result = run(OFFLINE, "--wine-prefix", self.prefix, "touch", str(marker))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("wineserver -k", result.stderr)
        self.assertFalse(marker.exists())
        self.assertNotEqual(run(OFFLINE, "--check", "--wine-prefix", self.prefix).returncode, 0)


if __name__ == "__main__":
    unittest.main()
