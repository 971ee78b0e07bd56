"""Reads a design file with ezdxf, audits it and prints each polyline of the
body layers: layer, vertex count, whether it is closed and marked for a mirror image."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "document", "scripts"))
from audited_drawing import open_audited  # noqa: E402

doc = open_audited(sys.argv[1])
for entity in doc.modelspace():
    if entity.dxftype() not in ("POLYLINE", "LWPOLYLINE") or not entity.dxf.layer.endswith("FUSELAGE"):
        continue
    mirrored = False
    if entity.has_xdata("Vantrel"):
        mirrored = any("Mirror = True" in str(value) for code, value in entity.get_xdata("Vantrel"))
    print(entity.dxf.layer, len(entity), "closed" if entity.is_closed else "open", "mirror" if mirrored else "plain")
