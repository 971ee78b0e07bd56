#!/usr/bin/python3
"""Audits a drawing saved after an X-Plane import with ezdxf and prints, per layer,
how many entities it holds: "layer count" lines. Stops with the audit's errors."""
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
if auditor.has_errors:
    for error in auditor.errors:
        print("error", error)
    sys.exit(1)
counts = collections.Counter(e.dxf.layer for e in doc.modelspace())
for layer, count in sorted(counts.items()):
    print(layer, count)
