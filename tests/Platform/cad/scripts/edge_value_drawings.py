"""Writes drawings as another program might write them, with ezdxf, holding values at and past
the edges of their fields: colour numbers beyond 16 bits or beyond the palette, a line weight
no pen has, records of a sequence before any entity, an ellipse whose axis overflows a double,
and a drawing in UTF-16 without a byte-order mark.

Run with the system's Python (it carries ezdxf):
    /usr/bin/python3 edge_value_drawings.py FOLDER
Prints the names of the files written, one a line.
"""
import os
import sys

import ezdxf

from outside_drawings import patched

LARGEST = b"1.7976931348623157e308"


def new():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (10, 5))   # something near, that the view shows
    return doc


def line(attributes):
    """A drawing of one line across the middle of its extents, where a click finds it."""
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (10, 5), dxfattribs=attributes)
    return doc


def saved(doc, path, written):
    doc.saveas(path)
    written.append(path)
    return path


def main(folder):
    os.makedirs(folder, exist_ok=True)
    written = []
    save = lambda doc, name: saved(doc, os.path.join(folder, name), written)

    # A colour of 99, a line weight of 13: values no other group of the drawing holds.
    for name, value in (("colour-minus-2147483648.dxf", b"-2147483648"), ("colour-32768.dxf", b"32768"),
                        ("colour-1e5.dxf", b"1e5"), ("colour-2147483647.dxf", b"2147483647"),
                        ("colour-300.dxf", b"300"), ("colour-minus-32768.dxf", b"-32768")):
        doc = line({"color": 99})
        patched(save(doc, name), b"\n 62\n99\n", b"\n 62\n" + value + b"\n")
    doc = line({"lineweight": 13})
    patched(save(doc, "line-weight-500.dxf"), b"\n370\n13\n", b"\n370\n500\n")

    # A record of a sequence, with no handle, before the first entity.
    for kind in ("VERTEX", "ATTRIB", "SEQEND"):
        doc = new()
        block = doc.blocks.new("B")
        block.add_line((0, 0), (1, 1))
        block.add_attdef("TAG", (0, 0))
        ref = doc.modelspace().add_blockref("B", (2, 2))
        ref.add_attrib("TAG", "value", (2, 2))
        name = "stray-" + kind.lower() + ".dxf"
        patched(save(doc, name), b"ENTITIES\n  0\n", b"ENTITIES\n  0\n" + kind.encode() + b"\n  8\n0\n  0\n")

    doc = new()
    doc.modelspace().add_ellipse((3, 3), major_axis=(12345.25, 12346.25), ratio=0.5)
    path = save(doc, "ellipse-overflowing.dxf")
    for axis in (b"12345.25", b"12346.25"):
        patched(path, b"\n" + axis + b"\n", b"\n" + LARGEST + b"\n")

    for name, encoding in (("utf16-le-without-mark.dxf", "utf-16-le"), ("utf16-be-without-mark.dxf", "utf-16-be")):
        doc = new()
        doc.modelspace().add_text("Flügel", dxfattribs={"height": 0.5, "insert": (1, 2)})
        path = save(doc, name)
        with open(path, "rb") as f:
            text = f.read().decode("cp1252")
        with open(path, "wb") as f:
            f.write(text.encode(encoding))

    for path in written:
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
