"""Reads a design file with ezdxf, audits it and prints the lifting surfaces'
view blocks (name and vertex count of each polyline), the references to them
and the model-space entities marked for a mirror image."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "document", "scripts"))
from audited_drawing import open_audited  # noqa: E402

doc = open_audited(sys.argv[1])
for block in doc.blocks:
    if block.name.startswith("Wing"):
        for entity in block:
            if entity.dxftype() in ("POLYLINE", "LWPOLYLINE"):
                print("block", block.name, "vertices", len(entity), "closed", entity.is_closed)
for entity in doc.modelspace():
    if entity.dxftype() == "INSERT" and entity.dxf.name.startswith("Wing"):
        print("insert", entity.dxf.name, "layer", entity.dxf.layer)
    if entity.has_xdata("Vantrel"):
        values = [str(value) for code, value in entity.get_xdata("Vantrel")]
        if any("Mirror = True" in v for v in values):
            print("mirror", entity.dxftype(), entity.dxf.layer)
