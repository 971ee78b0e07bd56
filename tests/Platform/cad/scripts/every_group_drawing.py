"""Writes, with ezdxf, a drawing as another program might write it: every kind of entity the
drawing takes apart, each with its groups set away from their defaults, in the drawing's plane,
in the plane seen from below and in two tilted planes (their cosines 0.857 and 0.36 to the
drawing's), and table records with every group set: a layer, a text style, a dimension style
(its text style and arrow blocks by handle), a view.

Run with the system's Python (it carries ezdxf):
    /usr/bin/python3 every_group_drawing.py FILE
"""
import math
import sys

import ezdxf

# Planes: the drawing's, seen from below, and two tilted ones, about the y axis and askew.
PLANES = [(0, 0, 1), (0, 0, -1), (math.sin(math.radians(31)), 0, math.cos(math.radians(31))),
          (0.5 * math.sin(math.radians(69)), -0.8660254 * math.sin(math.radians(69)), math.cos(math.radians(69)))]


def tables(doc):
    doc.layers.add("Wing", color=3, linetype="DASHED", lineweight=35, plot=False, true_color=ezdxf.rgb2int((10, 120, 200)))
    style = doc.styles.new("VTL_TXT", dxfattribs={"font": "arial.ttf", "bigfont": "bigfont.shx", "width": 0.8,
                                                  "oblique": 12.0, "last_height": 0.35, "generation_flags": 2})
    dim = doc.dimstyles.new("VTL_DIM")
    values = {"dimpost": "<> mm", "dimapost": "[]\"", "dimscale": 2.0, "dimasz": 0.3, "dimexo": 0.07, "dimdli": 0.4,
              "dimexe": 0.2, "dimrnd": 0.05, "dimdle": 0.1, "dimtp": 0.01, "dimtm": 0.02, "dimtxt": 0.25,
              "dimcen": 0.09, "dimtsz": 0.05, "dimaltf": 25.0, "dimlfac": 1.5, "dimtvp": 0.5, "dimtfac": 0.7,
              "dimgap": 0.1, "dimaltrnd": 0.5, "dimtol": 1, "dimlim": 0, "dimtih": 1, "dimtoh": 1, "dimse1": 0,
              "dimse2": 1, "dimtad": 1, "dimzin": 8, "dimazin": 2, "dimalt": 1, "dimaltd": 3, "dimtofl": 1,
              "dimsah": 1, "dimtix": 1, "dimsoxd": 1, "dimclrd": 3, "dimclre": 4, "dimclrt": 5, "dimadec": 2,
              "dimdec": 3, "dimtdec": 3, "dimaltu": 2, "dimalttd": 3, "dimaunit": 1, "dimfrac": 1, "dimlunit": 2,
              "dimdsep": 44, "dimtmove": 1, "dimjust": 1, "dimsd1": 1, "dimsd2": 0, "dimtolj": 1, "dimtzin": 4,
              "dimaltz": 4, "dimalttz": 4, "dimupt": 1, "dimatfit": 2, "dimlwd": 18, "dimlwe": 25}
    for key, value in values.items():
        dim.dxf.set(key, value)
    dim.dxf.dimtxsty = "VTL_TXT"
    dim.set_arrows(blk="ARCHTICK", blk1="DOT", blk2="OPEN", ldrblk="DOTSMALL")
    doc.views.new("Detail", dxfattribs={"center": (5, 5), "height": 10, "width": 14, "direction": (1, 1, 1),
                                        "target": (2, 3, 4), "focal_length": 35.0, "front_clipping": 1.0,
                                        "back_clipping": 2.0, "view_twist": 15.0, "view_mode": 1})


def plane_entities(msp, extrusion, dy):
    attribs = {"extrusion": extrusion, "layer": "Wing"}
    msp.add_lwpolyline([(0, dy), (4, dy), (4, dy + 2), (0, dy + 2)], format="xy", close=True,
                       dxfattribs=dict(attribs, const_width=0.2, elevation=1.5))
    msp.add_lwpolyline([(6, dy, 0.1, 0.3, 0.5), (9, dy, 0.3, 0.0, 0.0), (9, dy + 2, 0.0, 0.0, -0.4)],
                       format="xyseb", dxfattribs=dict(attribs, thickness=0.5))
    msp.add_polyline2d([(12, dy, 0.2, 0.1, 0.3), (15, dy, 0.1, 0.2, 0.0), (15, dy + 2, 0.0, 0.0, 0.0)],
                       format="xyseb", close=True, dxfattribs=dict(attribs, default_start_width=0.05, default_end_width=0.05))
    msp.add_text("Rib 7", dxfattribs=dict(attribs, insert=(18, dy), height=1.0, rotation=30.0, width=0.8, oblique=10.0,
                                          style="VTL_TXT", text_generation_flag=2))
    msp.add_text("Spar", dxfattribs=dict(attribs, insert=(22, dy), align_point=(25, dy + 1), height=1.0, halign=2, valign=1))
    msp.add_blockref("Part", (28, dy), dxfattribs=dict(attribs, xscale=2.0, yscale=1.5, zscale=0.5, rotation=20.0))
    msp.add_point((32, dy), dxfattribs=dict(attribs, thickness=0.3, angle=15.0))
    if extrusion[2] in (1, -1):   # circles and arcs of a tilted plane are kept as read
        msp.add_circle((36, dy), 1.25, dxfattribs=dict(attribs, thickness=0.2))
        msp.add_arc((40, dy), 1.5, 20, 290, dxfattribs=attribs)


def dimensions(doc, msp):
    attribs = {"dimstyle": "VTL_DIM"}
    made = [msp.add_linear_dim(base=(0, -4), p1=(0, -2), p2=(4, -2), angle=10, dxfattribs=attribs),
            msp.add_aligned_dim(p1=(6, -2), p2=(9, -5), distance=1, dxfattribs=attribs),
            msp.add_angular_dim_2l(base=(14, -3), line1=((12, -6), (16, -6)), line2=((12, -6), (15, -3)), dxfattribs=attribs),
            msp.add_diameter_dim(center=(20, -5), radius=1.5, angle=30, dxfattribs=attribs),
            msp.add_radius_dim(center=(24, -5), radius=1.5, angle=60, dxfattribs=attribs),
            msp.add_angular_dim_3p(base=(29, -3), center=(28, -6), p1=(31, -6), p2=(30, -4), dxfattribs=attribs),
            msp.add_ordinate_x_dim(feature_location=(34, -5), offset=(1, 2), dxfattribs=attribs),
            msp.add_ordinate_y_dim(feature_location=(38, -5), offset=(2, 1), dxfattribs=attribs)]
    for dim in made:
        dim.render()
        dim.dimension.dxf.text = "<> (ref)"


def main(path):
    doc = ezdxf.new("R2000", setup=True)
    tables(doc)
    part = doc.blocks.new("Part", base_point=(0.5, 0.25))
    part.add_line((0, 0), (1, 0))
    part.add_attdef("NO", (0, 0.5), dxfattribs={"height": 0.25, "rotation": 5.0, "flags": 8, "prompt": "Number"})
    msp = doc.modelspace()
    msp.add_line((0, 40), (5, 42), dxfattribs={"thickness": 0.25, "color": 5, "lineweight": 50, "ltscale": 2.0})
    msp.add_ellipse((10, 40), major_axis=(3, 1, 0), ratio=0.4, start_param=0.3, end_param=2.5)
    msp.add_polyline3d([(14, 40, 0), (16, 41, 1), (18, 40, 2)])
    ref = msp.add_blockref("Part", (22, 40), dxfattribs={"rotation": 15.0})
    ref.add_attrib("NO", "12", (22, 40.5), dxfattribs={"height": 0.3, "rotation": 15.0, "style": "VTL_TXT"})
    for index, extrusion in enumerate(PLANES):
        plane_entities(msp, extrusion, 10.0 * index)
    dimensions(doc, msp)
    doc.saveas(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
