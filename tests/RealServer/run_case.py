#!/usr/bin/env python3
"""Runs one real-server case file:  run_case.py test_walk
Exit status 77 (reported by ctest as skipped) when no rcssserver3d is found.
  run_case.py --check   prints one line saying which server the cases use,
                        or that they are skipped and why."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, HERE)

from realserver import server  # noqa: E402

SKIPPED = 77


def main():
    location, why = server.locate()
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        if location is None:
            print("real-server cases skipped: %s" % why)
        else:
            print("real-server cases use rcssserver3d from %s" % location)
        return 0
    if location is None:
        print("real-server cases skipped: %s" % why)
        return SKIPPED
    suite = unittest.defaultTestLoader.loadTestsFromNames(sys.argv[1:])
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
