#!/usr/bin/python3
"""A second, independent reader and writer of .acf files, written with struct
from the record tables (head, record sizes, character stretches, field offsets)
and sharing no code with Dorvex. The tests exchange files with it both ways.

    acf_reference.py cases <version>                 one line per case: name, indexes, type, value
    acf_reference.py write <version> <path> <i|a>    a zero record holding the cases' values
    acf_reference.py check <version> <path>          reads a file and checks every case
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
        at = element_offset(offset, sizes, indexes, width_of(ftype))
        if ftype == "int":
            (got,) = struct.unpack("<i", record[at:at + 4])
        elif ftype == "float":
            (got,) = struct.unpack("<f", record[at:at + 4])
            value = struct.unpack("<f", struct.pack("<f", value))[0]
        else:
            field = bytes(record[at:at + width_of(ftype)])
            got = field.split(b"\0", 1)[0].decode("cp1252")
        if got != value:
            failures.append(f"{name}{indexes}: {got!r}, expected {value!r}")
    for line in failures:
        print(line)
    return 1 if failures else 0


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
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
