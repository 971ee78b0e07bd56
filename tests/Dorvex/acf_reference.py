#!/usr/bin/python3
"""A second, independent reader and writer of .acf files, written with struct
from the record tables (head, record sizes, character stretches, field offsets)
and sharing no code with Dorvex. The tests exchange files with it both ways.

    acf_reference.py cases <version>                 one line per case: name, indexes, type, value
    acf_reference.py write <version> <path> <i|a>    a zero record holding the cases' values
    acf_reference.py check <version> <path>          reads a file and checks every case
    acf_reference.py read <version> <path> <name[:i,j,k]>...   one value a line, by the FIELDS table
    acf_reference.py head <version> <path>           the byte-order flag and the version word
    acf_reference.py fields <version> <path> <i|a> <version word> <values file>
        a zero record holding the named fields of the values file, one a line:
        "name index index ... = value" (indexes as many as the field has)
    acf_reference.py set <version> <path> <name[:i,j,k]=value>...
        sets named fields of a file in place, every other byte kept; "word=<n>" sets the version word
    acf_reference.py mutate <version> <path> <folder> <value>...
        copies of a file, each with one element of a named number field set to one value:
        for each field, its first element and up to two further elements the file sets;
        one line a copy: "<copy path>\t<name>[<indexes>] = <value>"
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

# The named fields the import reads and the export tests read back: type, offset, dimensions.
# Texts carry their field length as "text<L>".
FIELDS = {
    5: {
        "C_name": ("text500", 500, []),
        "tailnum": ("text500", 1500, []),
        "Vso": ("float", 2012, []),
        "Gpos": ("float", 2040, []),
        "peX": ("float", 2044, []),
        "peY": ("float", 2048, []),
        "peZ": ("float", 2052, []),
        "numen": ("int", 4464, []),
        "entype": ("int", 4468, []),
        "sfc": ("float", 4476, []),
        "pmax": ("float", 4484, []),
        "gearrat": ("float", 4488, []),
        "critalt": ("float", 4492, []),
        "omegamax": ("float", 4504, []),
        "tmax": ("float", 4516, []),
        "proptype": ("int", 4552, []),
        "num_blades": ("float", 4564, [4]),
        "des_adv": ("float", 4596, [4]),
        "des_vel": ("float", 4628, [4]),
        "sidecant": ("float", 4676, [4]),
        "vertcant": ("float", 4692, [4]),
        "els": ("int", 9668, [30]),
        "Xarm": ("float", 9788, [30]),
        "Yarm": ("float", 9908, [30]),
        "Zarm": ("float", 10028, [30]),
        "Croot": ("float", 10148, [30]),
        "Ctip": ("float", 10268, [30]),
        "semilen_SEG": ("float", 10388, [30]),
        "sweep1": ("float", 10508, [30]),
        "dihed": ("float", 10988, [30]),
        "anginc": ("float", 48188, [30, 8]),
        "ail1": ("int", 49148, [30, 8]),
        "ail2": ("int", 50108, [30, 8]),
        "flap": ("int", 52028, [30, 8]),
        "elev": ("int", 55880, [30, 8]),
        "rudd": ("int", 56840, [30, 8]),
        "body_X": ("float", 57920, [30, 18, 16]),
        "body_Y": ("float", 92480, [30, 18, 16]),
        "body_Z": ("float", 127040, [30, 18, 16]),
        "gear_type": ("int", 161600, [30]),
        "gear_latE": ("float", 161720, [30]),
        "gear_lonE": ("float", 161840, [30]),
        "gear_leglen": ("float", 162800, [30]),
        "gear_tirrad": ("float", 162920, [30]),
        "vstabtype": ("int", 164240, []),
        "hstabtype": ("int", 164244, []),
        "ail1_crat": ("float", 164252, []),
        "ail2_crat": ("float", 164276, []),
        "elev_crat": ("float", 164296, []),
        "rudd_crat": ("float", 164320, []),
        "flap_crat": ("float", 164376, []),
        "flap_type": ("int", 164420, []),
        "nace_eq": ("int", 164476, [4]),
        "misc_eq": ("int", 164508, []),
        "m_empty": ("float", 164544, []),
        "m_max": ("float", 164548, []),
        "m_fuel": ("float", 164552, []),
        "gear_retract": ("int", 164564, []),
        "C_file": ("text500", 0, []),
        "C_path": ("text500", 1000, []),
        "HUDtype": ("int", 2008, []),
        "revthrustEQ": ("int", 4472, []),
        "des_rpm": ("float", 4612, [4]),
        "fuse_cd": ("float", 164452, []),
        "gear_time": ("float", 164568, []),
    },
    6: {
        "tailnum": ("text40", 0, []),
        "author": ("text500", 40, []),
        "peX": ("float", 1080, []),
        "peY": ("float", 1084, []),
        "peZ": ("float", 1088, []),
        "Vso": ("float", 1092, []),
        "Gpos": ("float", 1120, []),
        "numen": ("int", 6064, []),
        "omegamaxRSC": ("float", 6084, []),
        "pmax": ("float", 6096, []),
        "tmax": ("float", 6100, []),
        "critalt": ("float", 6108, []),
        "gearrat": ("float", 6116, []),
        "en_type": ("int", 6172, [8]),
        "prop_type": ("int", 6236, [8]),
        "num_blades": ("float", 6300, [8]),
        "sfc": ("float", 6332, [8]),
        "sidecant": ("float", 6460, [8]),
        "vertcant": ("float", 6492, [8]),
        "des_rpm_prp": ("float", 7260, [8]),
        "des_kts_acf": ("float", 7324, [8]),
        "part_eq": ("int", 7356, [57]),
        "els": ("int", 16704, [57]),
        "Xarm": ("float", 16932, [57]),
        "Yarm": ("float", 17160, [57]),
        "Zarm": ("float", 17388, [57]),
        "Croot": ("float", 18300, [57]),
        "Ctip": ("float", 18528, [57]),
        "dihed": ("float", 18756, [57]),
        "sweep1": ("float", 18984, [57]),
        "semilen_SEG": ("float", 19896, [57]),
        "anginc": ("float", 26964, [57, 10]),
        "ail1": ("int", 29244, [57, 10]),
        "ail2": ("int", 31524, [57, 10]),
        "flap": ("int", 36084, [57, 10]),
        "elev": ("int", 45216, [57, 10]),
        "rudd": ("int", 47496, [57, 10]),
        "body_X": ("float", 179964, [57, 20, 18]),
        "body_Y": ("float", 262044, [57, 20, 18]),
        "body_Z": ("float", 344124, [57, 20, 18]),
        "gear_type": ("int", 426204, [57]),
        "gear_latE": ("float", 426432, [57]),
        "gear_lonE": ("float", 426660, [57]),
        "gear_leglen": ("float", 428484, [57]),
        "gear_tirrad": ("float", 428712, [57]),
        "ail1_crat": ("float", 430768, []),
        "ail2_crat": ("float", 430788, []),
        "elev_crat": ("float", 430808, []),
        "rudd_crat": ("float", 430828, []),
        "flap_crat": ("float", 430884, []),
        "hstabtype": ("int", 430936, []),
        "vstabtype": ("int", 430940, []),
        "flap_type": ("int", 430944, []),
        "gear_retract": ("int", 430988, []),
        "m_empty": ("float", 431856, []),
        "m_max": ("float", 431864, []),
        "m_fuel": ("float", 431868, []),
        "actype": ("int", 1052, []),
        "HUDtype": ("int", 1056, []),
        "cockpit_type": ("int", 1064, []),
        "has_fd": ("int", 1068, []),
        "revthrust_eq": ("int", 6204, [8]),
        "gear_xnodef": ("float", 430080, [57]),
        "gear_deptime": ("float", 431000, []),
    },
    7: {
        "tailnum": ("text40", 1004, []),
        "author": ("text500", 1044, []),
        "Vso_kts": ("float", 2048, []),
        "Gpos": ("float", 2084, []),
        "peX": ("float", 2092, []),
        "peY": ("float", 2096, []),
        "peZ": ("float", 2100, []),
        "num_engines": ("int", 9508, []),
        "power_max": ("float", 9576, []),
        "crit_alt": ("float", 9580, []),
        "RSC_redline_ENGN": ("float", 9596, []),
        "thrust_max": ("float", 9636, []),
        "engn_type": ("int", 9680, [8]),
        "prop_type": ("int", 9712, [8]),
        "prop_gear_rat": ("float", 9808, [8]),
        "num_blades": ("float", 9872, [8]),
        "sfc": ("float", 9904, [8]),
        "vertcant_init": ("float", 9936, [8]),
        "sidecant": ("float", 9968, [8]),
        "des_rpm_prp": ("float", 10064, [8]),
        "des_kts_acf": ("float", 10128, [8]),
        "part_eq": ("int", 10952, [73]),
        "els": ("int", 22924, [73]),
        "Xarm": ("float", 23216, [73]),
        "Yarm": ("float", 23508, [73]),
        "Zarm": ("float", 23800, [73]),
        "Croot": ("float", 24092, [73]),
        "Ctip": ("float", 24384, [73]),
        "semilen_SEG": ("float", 24676, [73]),
        "dihed1": ("float", 26428, [73]),
        "sweep1": ("float", 27600, [73]),
        "incidence": ("float", 37240, [73, 10]),
        "ail1": ("int", 40160, [73, 10]),
        "ail1_cratR": ("float", 43664, []),
        "ail1_cratT": ("float", 43668, []),
        "ail2": ("int", 43680, [73, 10]),
        "ail2_cratR": ("float", 47184, []),
        "ail2_cratT": ("float", 47188, []),
        "elev": ("int", 47200, [73, 10]),
        "elev_cratR": ("float", 50704, []),
        "elev_cratT": ("float", 50708, []),
        "rudd": ("int", 50720, [73, 10]),
        "rudd_cratR": ("float", 54224, []),
        "rudd_cratT": ("float", 54228, []),
        "flap": ("int", 64788, [73, 10]),
        "flap_cratR": ("float", 68292, []),
        "flap_cratT": ("float", 68296, []),
        "inc_elev": ("int", 77104, [73, 10]),
        "inc_rudd": ("int", 80024, [73, 10]),
        "body_X": ("float", 302236, [73, 20, 18]),
        "body_Y": ("float", 407356, [73, 20, 18]),
        "body_Z": ("float", 512476, [73, 20, 18]),
        "gear_type": ("int", 617596, [73]),
        "gear_latE": ("float", 617888, [73]),
        "gear_lonE": ("float", 618180, [73]),
        "gear_leglen": ("float", 621392, [73]),
        "gear_radius": ("float", 621684, [73]),
        "gear_swidth": ("float", 621976, [73]),
        "flap_type": ("int", 624324, []),
        "gear_retract": ("int", 624368, []),
        "m_empty": ("float", 625228, []),
        "m_fuel_tot": ("float", 625232, []),
        "m_max": ("float", 625240, []),
        "is_left": ("int", 639288, [73]),
        "descrip": ("text500", 1544, []),
        "Vne_kts": ("float", 2072, []),
        "Gneg": ("float", 2080, []),
        "HUD_type": ("int", 2276, []),
        "cockpit_type": ("int", 2280, []),
        "num_thrustpoints": ("int", 9512, []),
        "throt_max_REV": ("float", 9520, []),
        "rev_thrust_EQ": ("int", 9544, []),
        "max_pitch": ("float", 10032, [8]),
        "des_kts_prp": ("float", 10096, [8]),
        "X_body_aero": ("float", 25552, [73]),
        "flapEQ": ("int", 68332, []),
        "gear_xnodef": ("float", 620516, [73]),
        "gearcon": ("float", 622268, [73]),
        "geardmp": ("float", 622560, [73]),
        "cgZ": ("float", 625216, []),
        "cgZ_fwd": ("float", 625220, []),
        "cgZ_aft": ("float", 625224, []),
        "num_tanks": ("int", 625260, []),
        "tank_Z": ("float", 625300, [3]),
        "h_eqlbm": ("float", 638008, []),
        "the_eqlbm": ("float", 638012, []),
    },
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


def put(record, ftype, at, value):
    if ftype == "int":
        record[at:at + 4] = struct.pack("<i", int(value))
    elif ftype == "float":
        record[at:at + 4] = struct.pack("<f", float(value))
    else:
        data = value.encode("cp1252")[:width_of(ftype) - 1]
        record[at:at + width_of(ftype)] = data + b"\0" * (width_of(ftype) - len(data))


def fields(version, path, flag, word, lines):
    record = bytearray(RECORD_SIZE[version])
    for line in lines:
        if not line.strip():
            continue
        target, value = line.split("=", 1)
        name, *indexes = target.split()
        ftype, offset, sizes = FIELDS[version][name]
        if len(indexes) != len(sizes):
            sys.exit(f"{name}: {len(sizes)} indexes expected")
        at = element_offset(offset, sizes, [int(i) for i in indexes], width_of(ftype))
        put(record, ftype, at, value.strip())
    if flag == "a":
        swap_words(record, version)
    order = "<" if flag == "i" else ">"
    with open(path, "wb") as f:
        f.write(flag.encode() + struct.pack(order + "i", word) + bytes(record))


def set_fields(version, path, assignments):
    data = open(path, "rb").read()
    flag = chr(data[0])
    order = {"i": "<", "a": ">"}[flag]
    head_bytes = data[:5]
    record = bytearray(data[5:5 + RECORD_SIZE[version]])
    if flag == "a":
        swap_words(record, version)
    for assignment in assignments:
        target, value = assignment.split("=", 1)
        if target == "word":
            head_bytes = flag.encode() + struct.pack(order + "i", int(value))
            continue
        name, _, indexes = target.partition(":")
        ftype, offset, sizes = FIELDS[version][name]
        index = [int(i) for i in indexes.split(",")] if indexes else []
        put(record, ftype, element_offset(offset, sizes, index, width_of(ftype)), value)
    if flag == "a":
        swap_words(record, version)
    with open(path, "wb") as f:
        f.write(head_bytes + bytes(record) + data[5 + RECORD_SIZE[version]:])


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


def mutate(version, path, folder, values):
    data = open(path, "rb").read()
    flag = chr(data[0])
    record = bytearray(data[5:])
    if flag == "a":
        swap_words(record, version)
    n = 0
    for name, (ftype, offset, sizes) in sorted(FIELDS[version].items()):
        if ftype not in ("int", "float"):
            continue
        count = 1
        for size in sizes:
            count *= size
        chosen = [0] + [i for i in range(1, count) if record[offset + 4 * i:offset + 4 * i + 4] != bytes(4)][:2]
        for element in chosen:
            indexes, rest = [], element
            for size in reversed(sizes):
                indexes.insert(0, rest % size)
                rest //= size
            for value in values:
                if ftype == "int" and not value.lstrip("-").isdigit():
                    continue
                copy = bytearray(record)
                number = int(value) if ftype == "int" else float(value)
                if ftype == "int" and not -2**31 <= number < 2**31:
                    number = 2**31 - 1
                if ftype == "float" and abs(number) > 3.4e38 and number == number:
                    number = float("inf") if number > 0 else float("-inf")   # beyond a float
                put(copy, ftype, offset + 4 * element, number)
                if flag == "a":
                    swap_words(copy, version)
                n += 1
                out = f"{folder}/m{n}.acf"
                with open(out, "wb") as f:
                    f.write(data[:5] + bytes(copy))
                print(f"{out}\t{name}{indexes} = {value}")


def head(path):
    data = open(path, "rb").read(5)
    flag = chr(data[0])
    (word,) = struct.unpack({"i": "<", "a": ">"}[flag] + "i", data[1:5])
    print(flag, word)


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
    elif command == "set":
        set_fields(version, sys.argv[3], sys.argv[4:])
    elif command == "mutate":
        mutate(version, sys.argv[3], sys.argv[4], sys.argv[5:])
    elif command == "head":
        head(sys.argv[3])
    elif command == "fields":
        with open(sys.argv[6], encoding="utf-8") as values:
            fields(version, sys.argv[3], sys.argv[4], int(sys.argv[5]), values.read().splitlines())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
