"""Writes drawings as another program writes them, with ezdxf, at the edges of what a file
can hold: coordinates at infinity or far beyond any drawing, scales and arrays that multiply
them, a block reference array of 30000 by 30000 cells, texts in code pages whose converters
hold a letter back, and a group code that is negative.

Run with the system's Python (it carries ezdxf):
    /usr/bin/python3 outside_drawings.py FOLDER
Prints the names of the files written, one a line.
"""
import os
import sys

import ezdxf

LARGEST = 1.7976931348623157e308


def new(name, encoding=None):
    doc = ezdxf.new("R2000")
    if encoding:
        doc.encoding = encoding
    tick = doc.blocks.new("TICK")
    tick.add_line((0, 0), (1, 0))
    doc.modelspace().add_line((0, 0), (10, 5))   # something near, that the view shows
    return doc


def patched(path, old, new_text):
    """The file with one value's line replaced, as ezdxf would not write it."""
    with open(path, "rb") as f:
        data = f.read()
    assert data.count(old) == 1, (path, old)
    with open(path, "wb") as f:
        f.write(data.replace(old, new_text))


def main(folder):
    os.makedirs(folder, exist_ok=True)
    written = []

    def save(doc, name):
        path = os.path.join(folder, name)
        doc.saveas(path)
        written.append(path)
        return path

    for name, value in (("line-at-inf.dxf", b"inf"), ("line-at-minus-inf.dxf", b"-inf"), ("line-at-nan.dxf", b"nan")):
        doc = new(name)
        doc.modelspace().add_line((12345.5, 0), (1, 1))
        patched(save(doc, name), b"\n12345.5\n", b"\n" + value + b"\n")

    doc = new("polyline")
    doc.modelspace().add_lwpolyline([(1e308, 1e308), (-1e308, 0)])
    save(doc, "polyline-overflowing.dxf")

    doc = new("lines")
    doc.modelspace().add_line((1e308, 0), (1e308, 1))
    doc.modelspace().add_line((-1e308, 0), (-1e308, 1))
    save(doc, "lines-far-apart.dxf")

    doc = new("text")
    doc.modelspace().add_text("far", dxfattribs={"insert": (LARGEST, 0), "height": 2.5})
    save(doc, "text-at-largest.dxf")

    doc = new("circle")
    doc.modelspace().add_circle((0, 0), 1e308)
    save(doc, "circle-of-radius-1e308.dxf")

    doc = new("spline")
    doc.modelspace().add_spline([(0, 0), (1e308, 1e308), (-1e308, 1e308), (1, 0)])
    save(doc, "spline-overflowing.dxf")

    doc = new("hatch")
    hatch = doc.modelspace().add_hatch()
    hatch.set_pattern_fill("ANSI31", scale=1.0)
    hatch.paths.add_polyline_path([(-1e308, -1e308), (1e308, -1e308), (1e308, 1e308)])
    save(doc, "hatch-overflowing.dxf")

    doc = new("scaled")
    far = doc.blocks.new("FAR")
    far.add_line((0, 0), (1e300, 1e300))
    doc.modelspace().add_blockref("FAR", (0, 0), dxfattribs={"xscale": 1e300, "yscale": 1e300})
    nest = doc.blocks.new("NEST")
    nest.add_blockref("FAR", (0, 0), dxfattribs={"xscale": 1e300, "yscale": -1e300})
    doc.modelspace().add_blockref("NEST", (5, 5), dxfattribs={"xscale": 1e300})
    save(doc, "blocks-scaled-beyond.dxf")

    for name, columns, rows, column_spacing, row_spacing in (("array-30000-by-30000.dxf", 30000, 30000, 0.01, 0.01),
                                                              ("array-rows-of-30000.dxf", 30000, 3, 0.0003, 3.0),
                                                              ("array-far-apart.dxf", 32767, 32767, 1e300, 1e300)):
        doc = new(name)
        ref = doc.modelspace().add_blockref("TICK", (-5, -5))
        ref.dxf.column_count = columns
        ref.dxf.row_count = rows
        ref.dxf.column_spacing = column_spacing
        ref.dxf.row_spacing = row_spacing
        save(doc, name)

    doc = new("hebrew", "cp1255")
    for layer in ("אבג", "אבד"):
        doc.layers.add(layer)
    doc.modelspace().add_text("שלום עולם", dxfattribs={"layer": "אבג"})
    save(doc, "code-page-1255.dxf")

    doc = new("vietnamese", "cp1258")
    for layer in ("Đàa", "Đàb"):
        doc.layers.add(layer)
    doc.modelspace().add_text("Đà Lat", dxfattribs={"layer": "Đàa"})
    save(doc, "code-page-1258.dxf")

    doc = new("negative")
    doc.modelspace().add_line((23456.5, 0), (1, 1))
    patched(save(doc, "negative-group-code.dxf"), b"\n23456.5\n", b"\n23456.5\n -5\nx\n")

    doc = new("mesh")
    mesh = doc.modelspace().add_polymesh((3, 3))
    for i in range(3):
        for j in range(3):
            mesh.set_mesh_vertex((i, j), (i, j, 0))
    path = save(doc, "mesh-without-its-sequence-end.dxf")   # damaged: opened only as recovered
    with open(path, "rb") as f:
        data = f.read()
    start = data.index(b"  0\nSEQEND\n")
    with open(path, "wb") as f:
        f.write(data[:start] + data[data.index(b"  0\n", start + 4):])

    for path in written:
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
