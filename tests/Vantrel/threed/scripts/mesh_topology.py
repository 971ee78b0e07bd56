"""Reads a DXF the 3-D model wrote and prints, for all its polyface meshes taken as one
surface with coincident vertices merged, what ezdxf finds of it:

audit_errors N     what ezdxf's audit had to fix
vertices N, faces N, euler N, closed 0|1, balanced 0|1

Faces that lose corners in the merge (a cone's tip, a cap's last triangle) keep their
distinct corners; faces left with fewer than three are dropped.
"""
import sys

import ezdxf
from ezdxf.render import MeshBuilder
from ezdxf.render.mesh import MeshDiagnose


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit_errors", len(auditor.errors))
    mesh = MeshBuilder()
    for e in doc.modelspace():
        if e.dxftype() == "POLYLINE" and e.is_poly_face_mesh:
            mesh.add_mesh(mesh=MeshBuilder.from_polyface(e))
    merged = mesh.optimize_vertices(precision=9)
    clean = MeshBuilder()
    clean.vertices = list(merged.vertices)
    for face in merged.faces:
        corners = []
        for v in face:
            if v not in corners:
                corners.append(v)
        if len(corners) >= 3:
            clean.faces.append(tuple(corners))
    diag = MeshDiagnose(clean)
    print("vertices", diag.n_vertices)
    print("faces", diag.n_faces)
    print("euler", diag.euler_characteristic)
    print("closed", int(diag.is_closed_surface))
    print("balanced", int(not diag.is_edge_balance_broken))


if __name__ == "__main__":
    main(sys.argv[1])
