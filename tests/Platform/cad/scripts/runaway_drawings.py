"""Writes drawings, with ezdxf, whose loops and nesting once kept the program at work without
end: hatch patterns whose rows or dashes lie far from the pattern's base point, blocks nested
deeper than a reference shows them, references nested many to a level, and hatch outlines
with one bulge that no arc of a drawing's size has.

Run with the system's Python (it carries ezdxf):
    /usr/bin/python3 runaway_drawings.py FOLDER
Prints the names of the files written, one a line.
"""
import os
import sys

import ezdxf


def new():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (10, 5))   # something near, that the view shows
    return doc


def square(x, y, side):
    return [(x, y), (x + side, y), (x + side, y + side), (x, y + side)]


def main(folder):
    os.makedirs(folder, exist_ok=True)

    def save(doc, name):
        doc.saveas(os.path.join(folder, name))
        print(os.path.join(folder, name))

    # One pattern line (angle, base point, offset, dashes) over a square far from the base point.
    for name, corner, side, spacing, dashes in (("pattern-rows-at-1e16.dxf", (0, 1e16), 10.0, 1.0, []),
                                                ("pattern-rows-at-1e13-spaced-0.001.dxf", (0, 1e13), 1.0, 0.001, []),
                                                ("pattern-dashes-at-1e16.dxf", (1e16, 0), 10.0, 1.0, [0.5, -0.25])):
        doc = new()
        hatch = doc.modelspace().add_hatch()
        hatch.set_pattern_fill("USER", definition=[[0.0, (0.0, 0.0), (0.0, spacing), dashes]])
        hatch.paths.add_polyline_path(square(corner[0], corner[1], side), is_closed=True)
        save(doc, name)

    # Dk inserts D(k-1); the model space the deepest. ezdxf's audit walks blocks a level a
    # call: it can read the shallower one.
    for depth in (200, 20000):
        doc = new()
        doc.blocks.new("D0").add_line((0, 0), (1, 1))
        for k in range(1, depth):
            doc.blocks.new("D%d" % k).add_blockref("D%d" % (k - 1), (1, 0))
        doc.modelspace().add_blockref("D%d" % (depth - 1), (0, 0))
        save(doc, "blocks-nested-%d-deep.dxf" % depth)

    # Each level holds eight references to the one below, turned an eighth of a turn apart:
    # 8^10 lines on one another.
    doc = new()
    doc.blocks.new("N0").add_line((0, 0), (1, 1))
    for k in range(1, 11):
        level = doc.blocks.new("N%d" % k)
        for i in range(8):
            level.add_blockref("N%d" % (k - 1), (0, 0), dxfattribs={"rotation": 45.0 * i})
    doc.modelspace().add_blockref("N10", (0, 0))
    save(doc, "references-8-a-level-over-10-levels.dxf")

    for name, bulge in (("hatch-bulge-1e300.dxf", 1e300), ("hatch-bulge-1.7e308.dxf", 1.7e308),
                        ("hatch-bulge-5e-324.dxf", 5e-324)):
        doc = new()
        hatch = doc.modelspace().add_hatch(color=3)
        hatch.paths.add_polyline_path([(0, 0, bulge), (10, 0, 0), (10, 10, 0), (0, 10, 0)], is_closed=True)
        save(doc, name)

    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
