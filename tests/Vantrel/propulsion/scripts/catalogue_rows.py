"""Reads the engine catalogue with the csv module and checks each row against
the figures its comment lines cite; prints one ROW line per engine in SI units
(exact unit definitions), or fails naming the row."""
import csv
import math
import re
import sys

HP = 550 * 0.3048 * 0.45359237 * 9.80665      # W
LBF = 0.45359237 * 9.80665                    # N
LB = 0.45359237                               # kg
IN = 0.0254                                   # m
KINDS = {"piston", "diesel", "turboprop", "turbojet"}

def main(path):
    comments = []
    failures = []
    with open(path, newline="") as f:
        lines = f.read().splitlines()
    for line in lines:
        if line.startswith("!"):
            comments.append(line)
            continue
        if not line.strip():
            continue
        row = next(csv.reader([line], quoting=csv.QUOTE_NONE))
        if len(row) != 20:
            failures.append(f"{row[0]}: {len(row)} fields")
        name, kind = row[0].strip(), row[3].strip()
        cited = " ".join(comments)
        comments = []
        if kind not in KINDS:
            failures.append(f"{name}: kind {kind}")
        power = float(row[4]); rpm = float(row[5]); slope = float(row[6])
        weight = float(row[7]); length = float(row[9]); width = float(row[10]); height = float(row[11])
        sfc = float(row[18]); crit = float(row[19])
        def cites(pattern, value):
            m = re.search(pattern, cited)
            if not m or not math.isclose(float(m.group(1)), value, rel_tol=1e-9):
                failures.append(f"{name}: {pattern} cites {m.group(1) if m else 'nothing'}, row has {value}")
        if kind == "turbojet":
            cites(r"thrust ([0-9.]+) lb", power)
        else:
            cites(r"power ([0-9.]+) HP", power)
            cites(r"at ([0-9.]+) rpm,", rpm)
            if not math.isclose(slope, power / rpm, rel_tol=1e-5):
                failures.append(f"{name}: HP per rpm {slope} is not {power / rpm}")
        cites(r"dry weight ([0-9.]+) lb", weight)
        cites(r"length ([0-9.]+) in", length)
        cites(r"width ([0-9.]+) in", width)
        cites(r"height ([0-9.]+) in", height)
        cites(r"SFC ([0-9.]+) lbm", sfc)
        if "TCDS" not in cited:
            failures.append(f"{name}: no data sheet named")
        if crit != 0:
            failures.append(f"{name}: critical altitude {crit} for a normally aspirated engine")
        if row[12:15] != ["none"] * 3:
            failures.append(f"{name}: view drawings {row[12:15]}")
        force = power * (LBF if kind == "turbojet" else HP)
        sfc_si = sfc * LB / 3600 / (LBF if kind == "turbojet" else HP)
        print(f"ROW {name}|{force!r} {rpm * math.pi / 30!r} {weight * LB!r} {length * IN!r} {sfc_si!r}")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
