"""Helpers shared by the menu, sound and font generators: argument parsing and the
interpreter check (the Debian packages live in the system interpreter, which a
user-level python3 on PATH may hide)."""
import argparse
import os
import sys

SYSTEM_PYTHON = "/usr/bin/python3"


def ensure_system_packages(*modules):
    """Re-runs the calling script under the system interpreter when this one lacks
    the Debian-packaged modules (python3-pil, python3-numpy)."""
    try:
        for m in modules:
            __import__(m)
    except ImportError:
        if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(SYSTEM_PYTHON):
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        raise


def parse_args(description):
    p = argparse.ArgumentParser(description=description)
    p.add_argument("--out", required=True, help="asset root to write into (the layout of assets/)")
    p.add_argument("--contact", help="folder for review sheets (never under assets/)")
    return p.parse_args()


def out_dir(root, *parts):
    d = os.path.join(root, *parts)
    os.makedirs(d, exist_ok=True)
    return d
