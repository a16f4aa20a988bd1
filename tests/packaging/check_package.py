"""The Debian package and the portable folder, built from the build tree and checked as a user's
machine would meet them: unpacked into a scratch root, validated by the desktop's own tools, and
its dependencies resolved by apt."""

import argparse
import glob
import os
import shutil
import subprocess
import sys
from pathlib import Path

PROGRAM_FOLDER = Path("usr/lib/tarvelin")
PROGRAM_FILES = ["tarvelin", "orvane-container", "tarvelin-access-reader", "Orvane.so",
                 "schema.sql", "supprime.wav", "caosetout.wav", "orbite.wav", "connerie.wav"]
APP_ID = "fr.tarvelin.Tarvelin"
DESKTOP_FILES = [f"usr/share/applications/{APP_ID}.desktop",
                 f"usr/share/metainfo/{APP_ID}.metainfo.xml",
                 "usr/share/icons/hicolor/scalable/apps/tarvelin.svg"]
ON_THE_PATH = ["tarvelin", "orvane-container"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*command, cwd=None, env=None):
    result = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True)
    check(result.returncode == 0,
          f"{' '.join(map(str, command))} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def logbooks_under(folder):
    return [p for p in Path(folder).rglob("*") if p.name.lower() == "zivada.mdb"]


def build_package(build, scratch):
    run("cpack", "-G", "DEB", "--config", build / "CPackConfig.cmake", "-B", scratch / "out")
    packages = glob.glob(str(scratch / "out" / "tarvelin_*.deb"))
    if len(packages) != 1:
        sys.exit(f"expected one tarvelin_*.deb, found {packages}")
    return Path(packages[0])


def check_metadata(package, version):
    fields = {}
    for line in run("dpkg-deb", "-f", package).splitlines():
        if ":" in line and not line.startswith(" "):
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    architecture = run("dpkg", "--print-architecture").strip()
    check(fields.get("Package") == "tarvelin", f"package name: {fields.get('Package')}")
    check(fields.get("Version") == version, f"version {fields.get('Version')}, not {version}")
    check(fields.get("Architecture") == architecture, f"architecture {fields.get('Architecture')}")
    depends = fields.get("Depends", "")
    # Computed from the binaries, beside the one package no binary names.
    for needed in ["libqt6widgets6", "libsqlite3-0", "libqt6multimedia6", "libmdb3",
                   "qt6-translations-l10n"]:
        check(needed in depends, f"Depends lacks {needed}: {depends}")


def check_layout(root):
    for name in PROGRAM_FILES:
        check((root / PROGRAM_FOLDER / name).is_file(), f"{PROGRAM_FOLDER / name} missing")
    for name in ["tarvelin", "orvane-container", "tarvelin-access-reader"]:
        check(os.access(root / PROGRAM_FOLDER / name, os.X_OK), f"{name} is not executable")
        check("ELF" in run("file", "-b", root / PROGRAM_FOLDER / name), f"{name} is not ELF")
    for name in DESKTOP_FILES:
        check((root / name).is_file(), f"{name} missing")
    check(not logbooks_under(root), f"the package ships a logbook: {logbooks_under(root)}")

    bin_folder = root / "usr/bin"
    entries = sorted(p.name for p in bin_folder.iterdir()) if bin_folder.is_dir() else []
    check(entries == sorted(ON_THE_PATH), f"usr/bin holds {entries}, not {ON_THE_PATH}")
    for name in entries:
        link = bin_folder / name
        check(link.is_symlink(), f"usr/bin/{name} is not a link")
        target = os.readlink(link)
        check(not os.path.isabs(target), f"usr/bin/{name} points outside the root: {target}")
        resolved = link.resolve()
        check(resolved == (root / PROGRAM_FOLDER / name).resolve(),
              f"usr/bin/{name} resolves to {resolved}")
        check(not name.endswith((".so", ".wav")), f"usr/bin/{name} is no program")


def check_desktop_files(root):
    desktop = root / DESKTOP_FILES[0]
    run("desktop-file-validate", desktop)
    run("appstreamcli", "validate", "--no-net", root / DESKTOP_FILES[1])
    entry = dict(line.split("=", 1) for line in desktop.read_text().splitlines() if "=" in line)
    check(entry.get("Exec", "").split()[0] in ON_THE_PATH, f"Exec={entry.get('Exec')}")
    check(entry.get("Icon") == "tarvelin", f"Icon={entry.get('Icon')}")
    check("Office" in entry.get("Categories", "").split(";"), "not in the Office category")


def check_portable_folder(build, scratch):
    # Staged as a distribution would stage it: nothing may be written beside the stage.
    prefix = scratch / "portable"
    stage = scratch / "stage"
    run("cmake", "--install", build, "--prefix", prefix, env=dict(os.environ, DESTDIR=str(stage)))
    folder = stage / prefix.relative_to("/")
    for name in PROGRAM_FILES + ["Zivada.mdb"]:
        check((folder / name).is_file(), f"the portable folder lacks {name}")
    check(not prefix.exists(), f"the install wrote beside its stage, into {prefix}")
    check(not (folder / "usr").exists() and not (folder / "share").exists(),
          "desktop files landed in the portable folder")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--scratch", type=Path, required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.scratch, ignore_errors=True)
    args.scratch.mkdir(parents=True)
    package = build_package(args.build, args.scratch)
    root = args.scratch / "root"
    run("dpkg", "-x", package, root)

    check_metadata(package, args.version)
    check_layout(root)
    check_desktop_files(root)
    # apt takes a local file only when its path says so.
    run("apt-get", "install", "-s", "-q", f"./{package.name}", cwd=package.parent)
    check_portable_folder(args.build, args.scratch)

    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{package.name}: {'failed' if failures else 'all checks passed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
