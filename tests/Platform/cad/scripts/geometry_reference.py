"""Reference values of plane geometry worked out by ezdxf's math module, one per line:
a name, then numbers. The CAD geometry tests compare ours with them."""
import math

from ezdxf.math import (ConstructionArc, ConstructionCircle, ConstructionRay, Vec2, arc_to_bulge, area, bulge_to_arc,
                        inscribe_circle_tangent_length, intersection_line_line_2d)


def out(name, *values):
    print(name, " ".join(repr(float(v)) for v in values))


def main():
    # the edge x = 4 across the line (0,0)-(10,0)
    p = intersection_line_line_2d((Vec2(0, 0), Vec2(10, 0)), (Vec2(4, -1), Vec2(4, 1)))
    out("line_line", p.x, p.y)
    # a fillet of radius 1 in a 60 degree corner
    out("tangent_length_60", inscribe_circle_tangent_length(Vec2(1, 0), Vec2(0.5, math.sqrt(3) / 2), 1.0))
    # the bulge of a quarter circle
    _, _, bulge = arc_to_bulge(Vec2(0, 0), 0, math.pi / 2, 1.0)
    out("bulge_90", bulge)
    # tangent points from (0,0) to the circle (5,0) r 3: where it meets the circle on (0,0)-(5,0)
    pts = sorted(ConstructionCircle((5, 0), 3).intersect_circle(ConstructionCircle(Vec2(2.5, 0), 2.5)), key=lambda v: v.y)
    out("tangents", pts[0].x, pts[0].y, pts[1].x, pts[1].y)
    # the line (0,0)-(2,0) extended to the circle (10,0) r 2: the nearer crossing ahead
    hits = sorted(ConstructionCircle((10, 0), 2).intersect_ray(ConstructionRay((0, 0), (2, 0))), key=lambda v: v.x)
    out("extend_to_circle", hits[0].x, hits[0].y)
    # a closed polyline with one outward and one inward bulge, its arcs as fine chords
    vertices = [((0, 0), 0.0), ((4, 0), 0.5), ((4, 3), 0.0), ((0, 3), -0.3)]
    flat = []
    for i, (start, b) in enumerate(vertices):
        end = vertices[(i + 1) % len(vertices)][0]
        if b == 0:
            flat.append(Vec2(start))
            continue
        center, a0, a1, r = bulge_to_arc(start, end, b)
        run = list(ConstructionArc(center, r, math.degrees(a0), math.degrees(a1)).flattening(1e-9))
        if b < 0:   # ezdxf gives the arc counter-clockwise; this one runs the other way
            run.reverse()
        flat.extend(Vec2(v) for v in run[:-1])
    closed = flat + [flat[0]]
    length = sum((closed[i + 1] - closed[i]).magnitude for i in range(len(flat)))
    out("bulged_polyline", length, abs(area(flat)))


if __name__ == "__main__":
    main()
