"""Reads a design file with ezdxf, audits it and prints what a test checks:
the layers, the parameter block and the entries stored on it."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
if auditor.has_errors:
    for error in auditor.errors:
        print("error", error)
    sys.exit(1)
for layer in doc.layers:
    print("layer", layer.dxf.name)
block = doc.blocks.get("VantrelParameters")
if block is not None:
    print("block VantrelParameters")
    for entity in block:
        if entity.has_xdata("Vantrel"):
            for code, value in entity.get_xdata("Vantrel"):
                # a carriage return inside a string is written as "^M"
                for entry in str(value).replace("^M", "\r").split("\r"):
                    if entry:
                        print(" ".join(entry.split()))
