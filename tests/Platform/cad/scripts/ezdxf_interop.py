"""ezdxf's view of our DXF files, for the CAD tests.

audit FILE         read FILE with ezdxf, audit it; exit 1 and list the errors if any,
                   list what the audit fixed and count the entities of each named block
write FILE         write a drawing with many entity kinds for our reader
write-tables FILE  write one with styles, views, frozen and locked layers, attributes,
                   a dimension, an image and paper space
"""
import sys

import ezdxf


def audit(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("error:", error.message)
    for fix in auditor.fixes:
        print("fixed:", fix.message)
    msp = doc.modelspace()
    print("entities", len(msp))
    for block in doc.blocks:
        if not block.name.startswith("*"):
            print("block", block.name, len(block))
    return 1 if auditor.has_errors else 0


def write(path):
    doc = ezdxf.new("R2000")
    doc.layers.add("Wing", color=3)
    doc.appids.new("VANTREL")
    block = doc.blocks.new("Seat", base_point=(1, 2))
    block.add_line((0, 0), (1, 0))
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "Wing", "color": 1})
    line.set_xdata("VANTREL", [(1000, "span"), (1040, 2.5), (1070, 3)])
    msp.add_circle((1, 1), 0.5)
    msp.add_arc((2, 2), 1.5, 10, 200)
    msp.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5)
    msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)], close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 0, 1), (1, 1, 2)])
    msp.add_text("Wing 1", dxfattribs={"height": 0.5, "insert": (1, 2)})
    msp.add_blockref("Seat", (5, 5), dxfattribs={"xscale": 2, "yscale": -1, "rotation": 30})
    msp.add_point((7, 8, 9))
    mesh = msp.add_polyface()
    mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    msp.add_mtext("kept as read")
    hatch = msp.add_hatch()
    hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])
    doc.saveas(path)
    return 0


def write_tables(path):
    doc = ezdxf.new("R2000")
    doc.styles.new("Labels", dxfattribs={"font": "arial.ttf", "height": 0.25, "width": 0.9})
    doc.dimstyles.new("Metric", dxfattribs={"dimtxt": 0.3, "dimdec": 2})
    doc.views.new("Top", dxfattribs={"center": (3, 4), "height": 12, "width": 16})
    doc.layers.add("Frozen").freeze()
    doc.layers.add("Locked").lock()
    block = doc.blocks.new("Seat", base_point=(0, 0))
    block.add_line((0, 0), (1, 0))
    block.add_attdef("ROW", (0, 1), dxfattribs={"height": 0.2})
    msp = doc.modelspace()
    msp.add_blockref("Seat", (5, 5)).add_auto_attribs({"ROW": "12"})
    msp.add_linear_dim(base=(0, 2), p1=(0, 0), p2=(3, 0), dimstyle="Metric").render()
    image_def = doc.add_image_def(filename="photo.png", size_in_pixel=(640, 480))
    msp.add_image(image_def, insert=(2, 2), size_in_units=(6.4, 4.8))
    msp.add_text("label", dxfattribs={"style": "Labels", "height": 0.25, "layer": "Locked"})
    doc.layout("Layout1").add_circle((1, 1), 0.5)
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    command, path = sys.argv[1], sys.argv[2]
    actions = {"audit": audit, "write": write, "write-tables": write_tables}
    sys.exit(actions[command](path))
