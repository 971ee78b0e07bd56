"""Prints, as ezdxf reads a drawing, what the drawing explorer edits: each layer's flags, colour,
line type and line weight and how many model-space entities lie on it; each dimension style's
variables; each text style's font and generation flags; each view's centre and size; then the
number of problems ezdxf's audit finds."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
for layer in doc.layers:
    name = layer.dxf.name
    count = sum(1 for e in msp if e.dxf.layer == name)
    print(f"LAYER {name} flags={layer.dxf.flags} color={layer.dxf.color} linetype={layer.dxf.linetype} "
          f"lineweight={layer.dxf.lineweight} entities={count}")
for style in doc.dimstyles:
    d = style.dxf
    print(f"DIMSTYLE {d.name} dimscale={d.dimscale:g} dimasz={d.dimasz:g} dimdec={d.dimdec} dimlunit={d.dimlunit} "
          f"dimaunit={d.dimaunit}")
for style in doc.styles:
    d = style.dxf
    print(f"STYLE {d.name} font={d.font} flags={d.generation_flags}")
for view in doc.views:
    d = view.dxf
    print(f"VIEW {d.name} center={d.center[0]:g},{d.center[1]:g} height={d.height:g}")
auditor = doc.audit()
print(f"AUDIT {len(auditor.errors)}")
