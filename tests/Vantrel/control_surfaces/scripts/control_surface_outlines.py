"""Reads a design file with ezdxf, audits it and prints every open polyline of the
model space on a TOP- or SIDE- layer: its layer, vertex count and mirror mark."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "document", "scripts"))
from audited_drawing import open_audited  # noqa: E402

doc = open_audited(sys.argv[1])
for entity in doc.modelspace():
    if entity.dxftype() not in ("POLYLINE", "LWPOLYLINE") or entity.is_closed:
        continue
    layer = entity.dxf.layer
    if not (layer.startswith("TOP-") or layer.startswith("SIDE-")):
        continue
    mirrored = False
    if entity.has_xdata("Vantrel"):
        mirrored = any("Mirror = True" in str(value) for code, value in entity.get_xdata("Vantrel"))
    print("outline", entity.dxf.handle, layer, "vertices", len(entity), "mirror", mirrored)
