"""Reads a design file with ezdxf, audits it and prints what a test checks:
the layers, the parameter block and the entries stored on it."""
import sys

from audited_drawing import open_audited

doc = open_audited(sys.argv[1])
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
