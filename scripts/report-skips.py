#!/usr/bin/env python3
"""Lists the tests a CTest run skipped, each with the reason its program gave.

    report-skips.py <ctest JUnit file> [--strict] [--expected NAME ...]

With --strict (the test command under CI=true) a skipped test that is not named after
--expected fails the run: exit status 1.
"""
import argparse
import re
import sys
import xml.etree.ElementTree as ET


def skip_reason(output):
    # GoogleTest prints "<file>:<line>: Skipped" and then the reason, up to the result line.
    match = re.search(r": Skipped\n(.*?)\[  SKIPPED \]", output, re.S)
    reason = match.group(1).strip() if match else ""
    return reason or "no reason given"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("junit")
    parser.add_argument("--strict", action="store_true")
    parser.add_argument("--expected", nargs="*", default=[])
    args = parser.parse_args()

    skipped = []
    for case in ET.parse(args.junit).getroot().iter("testcase"):
        if case.get("status") in ("notrun", "disabled") and case.find("failure") is None:
            output = case.findtext("system-out") or ""
            skipped.append((case.get("name"), skip_reason(output)))

    unexpected = 0
    for name, reason in skipped:
        expected = name in args.expected
        unexpected += not expected
        mark = " (expected)" if expected else (" (not expected)" if args.strict else "")
        print(f"skipped{mark}: {name}: {reason}")
    if args.strict and unexpected:
        print(f"{unexpected} test(s) skipped that the README does not name as expected skips", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
