"""ezdxf's view of a drawing before and after we open and save it.

compare ORIGINAL SAVED   the same entities, in the same order, with the same values, in the
                         model space and in every block; exit 1 and list what differs
clean FILE               ezdxf's audit finds nothing to fix; exit 1 and list what it fixed
"""
import math
import sys

import ezdxf
from ezdxf.math import Vec2, Vec3

# Groups that name or place a record rather than describe it.
SKIPPED = {"handle", "owner", "geometry",
           "material_handle", "plotstyle_handle"}   # ezdxf makes them up for a layer of an R12 file
# Names of table records: a drawing file's names ignore letter case.
NAMES = {"layer", "linetype", "style", "dimstyle", "name", "text_style"}
TOLERANCE = 1e-9
# Header variables the program writes from its own settings (or for the file it writes).
WRITTEN = {"$ACADVER", "$DWGCODEPAGE", "$HANDSEED", "$EXTMIN", "$EXTMAX", "$TEXTSTYLE", "$CLAYER", "$CELTYPE",
           "$DIMSTYLE", "$CECOLOR", "$CELWEIGHT",
           "$FINGERPRINTGUID", "$VERSIONGUID"}   # ezdxf makes these up for a file that lacks them


def same(a, b):
    if isinstance(a, (Vec2, Vec3, tuple, list)) and isinstance(b, (Vec2, Vec3, tuple, list)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=TOLERANCE, abs_tol=TOLERANCE)
        except (TypeError, ValueError):
            return False
    return a == b


def attribs(entity):
    out = {k: v for k, v in entity.dxf.all_existing_dxf_attribs().items() if k not in SKIPPED}
    for key in NAMES & out.keys():
        if isinstance(out[key], str):
            out[key] = out[key].lower()
    return out


def details(entity):
    """What an entity holds beyond its plain attributes."""
    kind = entity.dxftype()
    out = {}
    if kind == "LWPOLYLINE":
        out["points"] = [tuple(p) for p in entity.get_points()]
    elif kind == "POLYLINE":
        out["vertices"] = [attribs(v) for v in entity.vertices]
    elif kind == "MTEXT":
        out["text"] = entity.text
    elif kind == "SPLINE":
        out["control"] = [tuple(p) for p in entity.control_points]
        out["fit"] = [tuple(p) for p in entity.fit_points]
        out["knots"] = list(entity.knots)
        out["weights"] = list(entity.weights)
    elif kind == "LEADER":
        out["vertices"] = [tuple(p) for p in entity.vertices]
    elif kind == "HATCH":
        paths = []
        for path in entity.paths:
            if hasattr(path, "vertices"):
                paths.append(("polyline", [tuple(v) for v in path.vertices], path.is_closed))
            else:
                paths.append(("edges", [(type(e).__name__, sorted((k, repr(v)) for k, v in vars(e).items()))
                                        for e in path.edges]))
        out["paths"] = paths
        if entity.pattern:
            out["pattern"] = [(l.angle, tuple(l.base_point), tuple(l.offset), list(l.dash_length_items))
                              for l in entity.pattern.lines]
    if entity.has_extension_dict:
        xdict = entity.get_extension_dict()
        out["extension"] = {name: [tuple(t) for t in xdict[name].tags] if xdict[name].dxftype() == "XRECORD" else xdict[name].dxftype()
                            for name in xdict.keys()}
    return out


def default_of(entity, key):
    """The value a reader assumes when the group is missing (dxf.get_default answers the entity's own)."""
    attribute = entity.DXFATTRIBS.get(key)
    return attribute.default if attribute is not None else None


def compare_values(where, ax, ay, x, problems):
    for key, value in ax.items():
        if key not in ay:
            if not same(value, default_of(x, key)):
                problems.append("%s: %s lost (%r)" % (where, key, value))
        elif key in NAMES and isinstance(value, str) and isinstance(ay[key], str):
            if value.lower() != ay[key].lower():
                problems.append("%s: %s %r became %r" % (where, key, value, ay[key]))
        elif not same(value, ay[key]):
            problems.append("%s: %s %r became %r" % (where, key, value, ay[key]))


def compare_space(name, left, right, problems):
    a, b = list(left), list(right)
    if [e.dxftype() for e in a] != [e.dxftype() for e in b]:
        problems.append("%s: kinds differ: %s / %s" % (name, [e.dxftype() for e in a], [e.dxftype() for e in b]))
        return
    for index, (x, y) in enumerate(zip(a, b)):
        where = "%s #%d %s" % (name, index, x.dxftype())
        compare_values(where, attribs(x), attribs(y), x, problems)
        if x.dxftype() == "INSERT":
            if len(x.attribs) != len(y.attribs):
                problems.append("%s: %d attributes became %d" % (where, len(x.attribs), len(y.attribs)))
            for a, b in zip(x.attribs, y.attribs):
                compare_values(where + " attribute " + a.dxf.tag, attribs(a), attribs(b), a, problems)
        dx, dy = details(x), details(y)
        for key, value in dx.items():
            if not same_deep(value, dy.get(key)):
                problems.append("%s: %s %r became %r" % (where, key, value, dy.get(key)))


def same_deep(a, b):
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(same_deep(a[k], b[k]) for k in a)
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)) and not isinstance(a, (Vec2, Vec3)):
        return len(a) == len(b) and all(same_deep(x, y) for x, y in zip(a, b))
    return same(a, b)


def compare(original, saved):
    left, right = ezdxf.readfile(original), ezdxf.readfile(saved)
    problems = []
    compare_space("model space", left.modelspace(), right.modelspace(), problems)
    for block in left.blocks:
        if block.name.startswith("*D") or block.name.lower() in ("*model_space", "*paper_space"):
            continue   # dimension pictures are ours to draw again
        other = right.blocks.get(block.name)
        if other is None:
            problems.append("block %s lost" % block.name)
        else:
            compare_space("block " + block.name, block, other, problems)
    for name in left.header.varnames():
        if name not in right.header:
            problems.append("header: %s lost" % name)
        elif name not in WRITTEN and not same_deep(left.header[name], right.header[name]):
            problems.append("header: %s %r became %r" % (name, left.header[name], right.header[name]))
    for table in ("layers", "linetypes", "styles", "dimstyles", "ucs", "viewports", "appids", "views"):
        kept = {r.dxf.name.lower(): r for r in getattr(right, table)}
        for record in getattr(left, table):
            if record.dxf.name.lower() not in kept:
                problems.append("%s: %s lost" % (table, record.dxf.name))
            else:
                compare_values("%s %s" % (table, record.dxf.name), attribs(record), attribs(kept[record.dxf.name.lower()]),
                               record, problems)
    classes = {(c.dxf.name, c.dxf.cpp_class_name): c for c in right.classes.classes.values()}
    for key, c in left.classes.classes.items():
        if key not in classes:
            problems.append("class %s lost" % (key,))
        else:
            compare_values("class %s" % (key,), attribs(c), attribs(classes[key]), c, problems)
    for problem in problems:
        print(problem)
    print("compared", len(left.modelspace()), "entities")
    return 1 if problems else 0


def clean(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for entry in auditor.errors:
        print("error:", entry.message)
    for entry in auditor.fixes:
        print("fix:", entry.message)
    return 1 if auditor.has_errors or auditor.has_fixes else 0


if __name__ == "__main__":
    if sys.argv[1] == "compare":
        sys.exit(compare(sys.argv[2], sys.argv[3]))
    sys.exit(clean(sys.argv[2]))
