#!/usr/bin/python3
"""A second, independent reader and writer of .acf files, written with struct
from the record tables (head, record sizes, character stretches, field offsets)
and sharing no code with Dorvex. The tests exchange files with it both ways.

    acf_reference.py cases <version>                 one line per case: name, indexes, type, value
    acf_reference.py write <version> <path> <i|a>    a zero record holding the cases' values
    acf_reference.py check <version> <path>          reads a file and checks every case
    acf_reference.py read <version> <path> <name[:i,j,k]>...   one value a line, by the FIELDS table
"""

import struct
import sys

RECORD_SIZE = {5: 164928, 6: 433688, 7: 647096}
FILE_VERSION = {5: 532, 6: 600, 7: 700}
# Bytes stored in reading order under both byte orders (offset, length).
TEXT = {
    5: [(0, 2000), (4868, 4800)],
    6: [(0, 1040), (7584, 9120)],
    7: [(4, 2040), (11244, 11680), (625700, 12000), (646096, 1000)],
}

LONG_TEXT = "The quick brown fox jumps over the lazy dog. " * 12   # 540 characters

# name, type, field offset, sizes, indexes, value. Texts carry their field length as "text<L>"
# and the value expected back (cut to L - 1 characters).
CASES = {
    5: [
        ("C_file", "text500", 0, [], [], LONG_TEXT[:499]),
        ("tailnum", "text500", 1500, [], [], "N5WX"),
        ("is_heli", "int", 2000, [], [], 1),
        ("Vso", "float", 2012, [], [], 62.5),
        ("ins_type", "int", 2056, [100], [99], -7),
        ("ringarea", "float", 4740, [4, 8], [3, 7], 0.125),
        ("Rafl0", "text40", 4868, [30], [29], "NACA 23012 modified root section, r"),
        ("Tafl1", "text40", 8468, [30], [0], "Flügelprofil"),
        ("in_downwash", "int", 11108, [30, 30, 8], [1, 2, 3], 123456),
        ("body_X", "float", 57920, [30, 18, 16], [29, 17, 15], -1.25),
        ("gear_type", "int", 161600, [30], [29], 3),
        ("idummy20", "int", 164924, [], [], -1),
    ],
    6: [
        ("tailnum", "text40", 0, [], [], "N" * 39),
        ("descrip", "text500", 540, [], [], "Ein schönes Flugzeug"),
        ("Vso", "float", 1092, [], [], 48.75),
        ("ins_type", "int", 1256, [200], [199], 42),
        ("ringarea", "float", 6620, [8, 10], [7, 9], -3.5),
        ("Rafl0", "text40", 7584, [57], [56], "last root"),
        ("in_downwash", "int", 49776, [57, 57, 10], [56, 56, 9], -99),
        ("body_Z", "float", 344124, [57, 20, 18], [56, 19, 17], 2.0),
        ("gear_type", "int", 426204, [57], [0], 2),
        ("flt_overflow", "float", 433208, [30], [29], 1e-3),
        ("int_overflow", "int", 433584, [26], [25], 2147483647),
    ],
    7: [
        ("is_APL", "int", 0, [], [], 1),
        ("name", "text500", 4, [], [], LONG_TEXT[:499]),
        ("tailnum", "text40", 1004, [], [], "D-EXYZ"),
        ("Vmca_kts", "float", 2044, [], [], 55.5),
        ("ins_x", "float", 3908, [200], [199], 0.75),
        ("ringarea", "float", 10288, [8, 10], [7, 9], 1.5),
        ("Rafl0", "text40", 11244, [73], [72], "Tragfläche außen"),
        ("in_downwash", "int", 88784, [73, 73, 10], [72, 72, 9], -2147483648),
        ("body_X", "float", 302236, [73, 20, 18], [72, 19, 17], -0.5),
        ("gear_door_geo", "float", 624572, [10, 4, 3], [9, 3, 2], 7.25),
        ("has_nav", "int", 638028, [6], [5], 1),
        ("splr_vmax", "float", 639976, [], [], 250.0),
    ],
}


def element_offset(offset, sizes, indexes, width):
    element = 0
    for size, index in zip(sizes, indexes):
        assert 0 <= index < size
        element = element * size + index
    return offset + element * width


def width_of(ftype):
    return int(ftype[4:]) if ftype.startswith("text") else 4


def value_at(record, ftype, at):
    """The int, float or text stored at a record offset (memory order)."""
    if ftype == "int":
        return struct.unpack("<i", record[at:at + 4])[0]
    if ftype == "float":
        return struct.unpack("<f", record[at:at + 4])[0]
    return bytes(record[at:at + width_of(ftype)]).split(b"\0", 1)[0].decode("cp1252")


def swap_words(record, version):
    """Reverses every 4-byte word outside the character stretches."""
    at = 0
    for offset, length in TEXT[version] + [(len(record), 0)]:
        for i in range(at, offset, 4):
            record[i:i + 4] = record[i:i + 4][::-1]
        at = offset + length


def write(version, path, flag):
    record = bytearray(RECORD_SIZE[version])
    for _, ftype, offset, sizes, indexes, value in CASES[version]:
        at = element_offset(offset, sizes, indexes, width_of(ftype))
        if ftype == "int":
            record[at:at + 4] = struct.pack("<i", value)
        elif ftype == "float":
            record[at:at + 4] = struct.pack("<f", value)
        else:
            data = value.encode("cp1252")[:width_of(ftype) - 1]
            record[at:at + len(data)] = data
    if flag == "a":
        swap_words(record, version)
    order = "<" if flag == "i" else ">"
    with open(path, "wb") as f:
        f.write(flag.encode() + struct.pack(order + "i", FILE_VERSION[version]) + bytes(record))


def check(version, path):
    data = open(path, "rb").read()
    flag = chr(data[0])
    order = {"i": "<", "a": ">"}[flag]
    failures = []
    (found,) = struct.unpack(order + "i", data[1:5])
    if found != FILE_VERSION[version]:
        failures.append(f"version word {found}")
    if len(data) != 5 + RECORD_SIZE[version]:
        failures.append(f"file of {len(data)} bytes")
    record = bytearray(data[5:5 + RECORD_SIZE[version]])
    if flag == "a":
        swap_words(record, version)
    for name, ftype, offset, sizes, indexes, value in CASES[version]:
        got = value_at(record, ftype, element_offset(offset, sizes, indexes, width_of(ftype)))
        if ftype == "float":
            value = struct.unpack("<f", struct.pack("<f", value))[0]
        if got != value:
            failures.append(f"{name}{indexes}: {got!r}, expected {value!r}")
    for line in failures:
        print(line)
    return 1 if failures else 0

# Named fields for the tests that read written files: type, offset and dimensions,
# taken from the record layouts. Texts carry their field length as "text<L>".
FIELDS = {
    5: {
        "C_file": ("text500", 0, []), "C_name": ("text500", 500, []), "C_path": ("text500", 1000, []),
        "tailnum": ("text500", 1500, []), "HUDtype": ("int", 2008, []), "numen": ("int", 4464, []),
        "entype": ("int", 4468, []), "revthrustEQ": ("int", 4472, []), "proptype": ("int", 4552, []),
        "num_blades": ("float", 4564, [4]), "des_adv": ("float", 4596, [4]), "des_rpm": ("float", 4612, [4]),
        "Xarm": ("float", 9788, [30]), "Zarm": ("float", 10028, [30]), "dihed": ("float", 10988, [30]),
        "anginc": ("float", 48188, [30, 8]), "ail1": ("int", 49148, [30, 8]), "flap": ("int", 52028, [30, 8]),
        "elev": ("int", 55880, [30, 8]), "body_X": ("float", 57920, [30, 18, 16]),
        "body_Y": ("float", 92480, [30, 18, 16]), "body_Z": ("float", 127040, [30, 18, 16]),
        "gear_type": ("int", 161600, [30]), "flap_type": ("int", 164420, []), "fuse_cd": ("float", 164452, []),
        "nace_eq": ("int", 164476, [4]), "gear_time": ("float", 164568, []),
    },
    6: {
        "tailnum": ("text40", 0, []), "actype": ("int", 1052, []), "HUDtype": ("int", 1056, []),
        "cockpit_type": ("int", 1064, []), "has_fd": ("int", 1068, []), "numen": ("int", 6064, []),
        "en_type": ("int", 6172, [8]), "revthrust_eq": ("int", 6204, [8]), "part_eq": ("int", 7356, [57]),
        "Xarm": ("float", 16932, [57]), "Zarm": ("float", 17388, [57]), "dihed": ("float", 18756, [57]),
        "anginc": ("float", 26964, [57, 10]), "ail1": ("int", 29244, [57, 10]), "flap": ("int", 36084, [57, 10]),
        "elev": ("int", 45216, [57, 10]), "body_X": ("float", 179964, [57, 20, 18]),
        "body_Y": ("float", 262044, [57, 20, 18]), "body_Z": ("float", 344124, [57, 20, 18]),
        "gear_type": ("int", 426204, [57]), "gear_tirrad": ("float", 428712, [57]),
        "gear_xnodef": ("float", 430080, [57]), "gear_deptime": ("float", 431000, []),
    },
    7: {
        "tailnum": ("text40", 1004, []), "author": ("text500", 1044, []), "descrip": ("text500", 1544, []),
        "Vso_kts": ("float", 2048, []), "Vne_kts": ("float", 2072, []), "Gneg": ("float", 2080, []),
        "Gpos": ("float", 2084, []), "HUD_type": ("int", 2276, []), "cockpit_type": ("int", 2280, []),
        "num_engines": ("int", 9508, []), "num_thrustpoints": ("int", 9512, []), "throt_max_REV": ("float", 9520, []),
        "rev_thrust_EQ": ("int", 9544, []), "power_max": ("float", 9576, []), "RSC_redline_ENGN": ("float", 9596, []),
        "thrust_max": ("float", 9636, []), "engn_type": ("int", 9680, [8]), "prop_type": ("int", 9712, [8]),
        "sfc": ("float", 9904, [8]), "max_pitch": ("float", 10032, [8]), "des_rpm_prp": ("float", 10064, [8]),
        "des_kts_prp": ("float", 10096, [8]), "part_eq": ("int", 10952, [73]), "Xarm": ("float", 23216, [73]),
        "Yarm": ("float", 23508, [73]), "Zarm": ("float", 23800, [73]), "Croot": ("float", 24092, [73]),
        "semilen_SEG": ("float", 24676, [73]), "X_body_aero": ("float", 25552, [73]),
        "dihed1": ("float", 26428, [73]), "incidence": ("float", 37240, [73, 10]), "ail1": ("int", 40160, [73, 10]),
        "ail2": ("int", 43680, [73, 10]), "elev": ("int", 47200, [73, 10]), "flap": ("int", 64788, [73, 10]),
        "flapEQ": ("int", 68332, []), "inc_elev": ("int", 77104, [73, 10]),
        "body_X": ("float", 302236, [73, 20, 18]), "body_Y": ("float", 407356, [73, 20, 18]),
        "body_Z": ("float", 512476, [73, 20, 18]), "gear_type": ("int", 617596, [73]),
        "gear_xnodef": ("float", 620516, [73]), "gear_radius": ("float", 621684, [73]),
        "gear_swidth": ("float", 621976, [73]), "gearcon": ("float", 622268, [73]),
        "geardmp": ("float", 622560, [73]), "flap_type": ("int", 624324, []), "cgZ": ("float", 625216, []),
        "cgZ_fwd": ("float", 625220, []), "cgZ_aft": ("float", 625224, []), "m_max": ("float", 625240, []),
        "num_tanks": ("int", 625260, []), "tank_Z": ("float", 625300, [3]), "h_eqlbm": ("float", 638008, []),
        "the_eqlbm": ("float", 638012, []), "is_left": ("int", 639288, [73]),
    },
}


def read(version, path, requests):
    """Prints each requested field ("name" or "name:i,j") of a written file, one a line."""
    data = open(path, "rb").read()
    flag = chr(data[0])
    record = bytearray(data[5:])
    if flag == "a":
        swap_words(record, version)
    for request in requests:
        name, _, indexes = request.partition(":")
        ftype, offset, sizes = FIELDS[version][name]
        index = [int(i) for i in indexes.split(",")] if indexes else []
        got = value_at(record, ftype, element_offset(offset, sizes, index, width_of(ftype)))
        print(repr(got) if ftype == "float" else got)


def cases(version):
    for name, ftype, _, _, indexes, value in CASES[version]:
        kind = "text" if ftype.startswith("text") else ftype
        shown = repr(value) if kind == "float" else value
        print("\t".join([name, " ".join(map(str, indexes)), kind, str(shown)]))


def main():
    command, version = sys.argv[1], int(sys.argv[2])
    if command == "cases":
        cases(version)
    elif command == "write":
        write(version, sys.argv[3], sys.argv[4])
    elif command == "check":
        sys.exit(check(version, sys.argv[3]))
    elif command == "read":
        read(version, sys.argv[3], sys.argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
