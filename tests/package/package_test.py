"""The Debian package as a player gets it: built from a release tree of its own, its control data
and files checked, then installed (as root) and started in a private X server, and removed again.
Without root the game is run from the unpacked package instead."""

import argparse
import fcntl
import glob
import gzip
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402

TITLE = "Квиллфен"
WIDTH, HEIGHT = 480, 325
BUILD_TIMEOUT = 1800
APT_TIMEOUT = 300
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

ARGS = None


def run(*args, timeout=BUILD_TIMEOUT, **kwargs):
    """Runs a command to its end; its stdout, or a failure that shows what it printed."""
    result = subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                            timeout=timeout, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed ({result.returncode}):\n"
                             f"{result.stdout[-4000:]}{result.stderr[-4000:]}")
    return result.stdout


def build_package():
    """The path of the package made by a release build in its own tree."""
    build = ARGS.build
    run("cmake", "-S", ARGS.source, "-B", build, "-G", ARGS.generator,
        "-DCMAKE_BUILD_TYPE=Release", "-DQUILLFEN_TESTS=OFF", "-DQUILLFEN_BENCH=OFF",
        "-DQUILLFEN_SDL2=ON", "-DQUILLFEN_SANITIZE=OFF")
    run("cmake", "--build", build)
    for old in glob.glob(os.path.join(build, "quillfen_*.deb")):
        os.remove(old)
    run("cpack", cwd=build)
    debs = glob.glob(os.path.join(build, "quillfen_*.deb"))
    if len(debs) != 1:
        raise AssertionError(f"cpack made {debs}, not one quillfen package")
    return debs[0]


def package_status():
    """dpkg's state of the quillfen package, "" when dpkg does not know it."""
    result = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Status}", "quillfen"],
                            capture_output=True, text=True)
    status = result.stdout.strip() if result.returncode == 0 else ""
    return "" if status == "not-installed" else status


def apt_get(*args):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    run("apt-get", "-y", "-o", "DPkg::Lock::Timeout=120", *args, timeout=APT_TIMEOUT, env=env)


def source_file(*parts):
    with open(os.path.join(ARGS.source, *parts), "rb") as f:
        return f.read()


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deb = build_package()
        cls.unpacked = tempfile.TemporaryDirectory(prefix="quillfen-deb-")
        run("dpkg-deb", "-x", cls.deb, cls.unpacked.name)

    @classmethod
    def tearDownClass(cls):
        cls.unpacked.cleanup()

    def test_control_names_the_game_and_the_libraries_it_needs(self):
        self.assertEqual(os.path.basename(self.deb), f"quillfen_{ARGS.version}_amd64.deb")
        info = run("dpkg-deb", "-I", self.deb)
        fields = dict(line.strip().split(": ", 1) for line in info.splitlines()
                      if line.startswith(" ") and ": " in line and not line.startswith("  "))
        self.assertEqual(fields.get("Package"), "quillfen")
        self.assertEqual(fields.get("Version"), ARGS.version)
        self.assertEqual(fields.get("Section"), "games")
        depends = {alt.split()[0] for dep in fields.get("Depends", "").split(",")
                   for alt in dep.split("|")}
        # The plugin draws the window's title bar on Wayland; SDL only recommends it. The
        # accessibility module links ATK and its bridge; their bus is a recommendation.
        self.assertLessEqual({"libsdl2-2.0-0", "libturbojpeg0", "libdecor-0-plugin-1-cairo",
                              "libatk-bridge2.0-0", "libatk1.0-0"}, depends, info)
        recommends = {dep.split()[0] for dep in fields.get("Recommends", "").split(",")}
        self.assertIn("at-spi2-core", recommends, info)

    def test_holds_the_executable_and_the_desktop_files(self):
        listing = {}
        for line in run("dpkg-deb", "-c", self.deb).splitlines():
            words = line.split(None, 5)
            listing[words[5].split(" -> ")[0]] = (words[0], words[1])
        executable = "./usr/bin/quillfen"
        self.assertEqual(listing.get(executable), ("-rwxr-xr-x", "root/root"))
        # Where the game looks for its accessibility module, from its own directory.
        self.assertIn(listing.get("./usr/lib/quillfen/accessibility/quillfen-atk.so", ("",))[0],
                      ("-rw-r--r--", "-rwxr-xr-x"), sorted(listing))
        # Each shipped file against the file it comes from.
        expected = {
            "usr/share/applications/quillfen.desktop": source_file("res/linux/quillfen.desktop"),
            "usr/share/metainfo/org.quillfen.Quillfen.metainfo.xml":
                source_file("res/linux/org.quillfen.Quillfen.metainfo.xml"),
        }
        for size in ICON_SIZES:
            expected[f"usr/share/icons/hicolor/{size}x{size}/apps/quillfen.png"] = \
                source_file(f"res/linux/icons/quillfen-{size}.png")
        expected["usr/share/icons/hicolor/scalable/apps/quillfen.svg"] = \
            source_file("res/linux/icons/quillfen.svg")
        for path, content in expected.items():
            with self.subTest(path=path):
                self.assertEqual(listing.get("./" + path), ("-rw-r--r--", "root/root"))
                with open(os.path.join(self.unpacked.name, path), "rb") as f:
                    self.assertEqual(f.read(), content)
        # The man page is compressed, as Debian has them.
        man_page = "usr/share/man/man6/quillfen.6"
        self.assertNotIn("./" + man_page, listing)
        self.assertEqual(listing.get(f"./{man_page}.gz"), ("-rw-r--r--", "root/root"))
        with gzip.open(os.path.join(self.unpacked.name, man_page + ".gz")) as f:
            self.assertEqual(f.read(), source_file("res/linux/quillfen.6"))

    def test_the_game_opens_its_window_and_leaves_with_escape(self):
        if os.geteuid() != 0:
            self.assert_unpacked_game_runs("not root")
            return
        # Test runs of other build trees install the same package: one at a time.
        with open(os.path.join(tempfile.gettempdir(), "quillfen-package-test.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if package_status():
                self.assert_unpacked_game_runs(
                    f"quillfen is installed already ({package_status()}) and is left alone")
                return
            try:
                apt_get("install", os.path.abspath(self.deb))
                self.assertEqual(package_status(), "installed")
                self.assert_game_runs("/usr/bin/quillfen")
            finally:
                if package_status():
                    apt_get("remove", "quillfen")
            self.assertEqual(package_status(), "")
            self.assertFalse(os.path.exists("/usr/bin/quillfen"))

    def assert_unpacked_game_runs(self, reason):
        print(f"package: {reason}, so the game runs from the unpacked package instead of an "
              "installed one", file=sys.stderr)
        self.assert_game_runs(os.path.join(self.unpacked.name, "usr/bin/quillfen"))

    def assert_game_runs(self, executable):
        with harness.XServer() as x, harness.Program(x, [executable]) as game:
            window = x.find_window(TITLE)
            self.assertEqual(x.geometry(window)[2:], (WIDTH, HEIGHT))
            x.key(window, "Escape")
            self.assertEqual(game.wait(), 0, game.stderr())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--version", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
