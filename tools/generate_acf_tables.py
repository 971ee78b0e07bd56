#!/usr/bin/python3
"""Generates Dorvex's field descriptor tables (Dorvex/RecordFields_v5.cpp,
_v6.cpp, _v7.cpp) from the Markdown tables of the aircraft-record design:
the constants, the field tables, the unreached stretches that the text dump
lists, and the dump's renamings.

    tools/generate_acf_tables.py <design piece.md> [output folder]   (default: Dorvex)

Run by hand when the tables change; the output is committed. The script checks
that the fields and reserved stretches of each record cover every byte once and
that the dump's line count comes out as the design states it.
"""

import pathlib
import re
import sys

RECORD_SIZE = {5: 164928, 6: 433688, 7: 647096}
FILE_VERSION = {5: 532, 6: 600, 7: 700}
DUMP_LINES = {5: 39626, 6: 105758, 7: 155416}
FIELD_COUNT = {5: 310, 6: 304, 7: 458}

# The fields copyPanel takes from a template, per version (named in prose).
PANEL_FIELDS = {
    5: ["ins_type", "ins_size", "ins_x", "ins_y", "ins_delx", "ins_dely", "yawstringx", "yawstringy",
        "HUD_cntrx", "HUD_cntry", "HUD_delx", "HUD_dely", "HUDtype"],
    6: ["ins_type", "ins_size", "ins_x", "ins_y", "ins_delx", "ins_dely", "yawstringx", "yawstringy",
        "HUD_cntrx", "HUD_cntry", "HUD_delx", "HUD_dely", "HUDtype"],
    7: ["ins_type", "ins_size", "ins_x", "ins_y", "ins_delx", "ins_dely", "cus_rnd_use", "cus_rnd_lo_val",
        "cus_rnd_hi_val", "cus_rnd_lo_ang", "cus_rnd_hi_ang", "cus_rnd_mirror", "cus_rnd_label", "cus_dig_use",
        "cus_dig_offset", "cus_dig_scale", "cus_dig_dig", "cus_dig_dec", "yawstringx", "yawstringy",
        "HUD_cntrx", "HUD_cntry", "HUD_delx", "HUD_dely", "HUD_type", "cockpit_type"],
}
# Version 7 states its one renaming in prose rather than in a table.
EXTRA_RENAMES = {7: {"sfc": "SFC"}}


class Field:
    def __init__(self, name, ftype, dims, offset, nbytes, dispid=-1, kind="Property", text_len=4):
        self.name, self.dump_name = name, name
        self.type, self.dims, self.offset, self.bytes = ftype, dims, offset, nbytes
        self.dispid, self.kind, self.text_len = dispid, kind, text_len

    def elements(self):
        n = 1
        for d in self.dims:
            n *= d
        return n


def fail(message):
    sys.exit("generate_acf_tables: " + message)


def top_sections(text):
    """The document's top-level sections by title ("# <kind> <number>: <title>")."""
    found = {}
    for m in re.finditer(r"^# \w+ \d+\.\d+: (.*)$", text, re.M):
        found[m.group(1).strip()] = m.start()
    ordered = sorted(found.items(), key=lambda kv: kv[1])
    out = {}
    for i, (number, start) in enumerate(ordered):
        end = ordered[i + 1][1] if i + 1 < len(ordered) else len(text)
        out[number] = text[start:end]
    return out


def tables(section):
    """Every Markdown table of a section as (header cells, rows of cells)."""
    result, lines = [], section.splitlines()
    i = 0
    while i < len(lines):
        if lines[i].startswith("|") and i + 1 < len(lines) and lines[i + 1].startswith("|---"):
            header = cells(lines[i])
            rows = []
            i += 2
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(cells(lines[i]))
                i += 1
            result.append((header, rows))
        else:
            i += 1
    return result


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def ticked(cell):
    m = re.fullmatch(r"`([A-Za-z_0-9]+)`", cell)
    return m.group(1) if m else None


def numbers(cell):
    """'47, 48, 50 to 55' -> [47, 48, 50, ..., 55]."""
    out = []
    for piece in cell.split(","):
        piece = piece.strip()
        m = re.fullmatch(r"(\d+) to (\d+)", piece)
        if m:
            out.extend(range(int(m.group(1)), int(m.group(2)) + 1))
        else:
            out.append(int(piece))
    return out


def names(cell):
    """'`prop1EN` to `prop8EN`' or '`a`, `b`' -> the names in order."""
    m = re.fullmatch(r"`([A-Za-z_]+)(\d+)([A-Za-z_]*)` to `([A-Za-z_]+)(\d+)([A-Za-z_]*)`", cell.strip())
    if m:
        return [f"{m.group(1)}{k}{m.group(3)}" for k in range(int(m.group(2)), int(m.group(5)) + 1)]
    return re.findall(r"`([A-Za-z_0-9]+)`", cell)


def parse_type(cell, dims_cell):
    """(type, dims, text length) from the type and dimension cells of any version's table."""
    dims = [int(d) for d in re.findall(r"\[(\d+)\]", dims_cell)]
    if not dims and re.fullmatch(r"\d+( x \d+)*", dims_cell):
        dims = [int(d) for d in dims_cell.split(" x ")]
    m = re.search(r"(\d+) fields of (\d+)", dims_cell)
    if m:
        return "Text", [int(m.group(1))], int(m.group(2))
    m = re.fullmatch(r"field of (\d+)", dims_cell)
    if m:
        return "Text", [], int(m.group(1))
    m = re.fullmatch(r"string[ ,(]+(\d+) bytes\)?", cell)
    if m:
        return "Text", dims, int(m.group(1))
    if cell in ("int", "long", "integer"):
        return "Long", dims, 4
    if cell == "float":
        return "Float", dims, 4
    fail(f"unknown type {cell!r}")


def constants_of(section, version):
    out = []
    for header, rows in tables(section):
        low = [h.lower() for h in header]
        if "constant" not in low or "value" not in low:
            continue
        di, ci, vi = low.index("dispid"), low.index("constant"), low.index("value")
        for row in rows:
            ds, ns, vs = numbers(row[di]), names(row[ci]), numbers(row[vi])
            if len(vs) == 1 and len(ns) > 1:
                fail(f"v{version}: one value for several constants in {row}")
            if not (len(ds) == len(ns) == len(vs)):
                fail(f"v{version}: constant row does not expand evenly: {row}")
            out.extend(zip(ns, ds, vs))
    return out


def part_indexes_v7(section):
    m = re.search(r"The 73 part indexes have dispids 1000 to 1072[^:]*: (.*?)\.\n", section, re.S)
    if not m:
        fail("v7: part index paragraph not found")
    out = []
    for piece in m.group(1).split(";"):
        pm = re.fullmatch(r"\s*(.*?)\s*\(([\d, to]+)\)\s*", piece)
        listed, values = names(pm.group(1)), numbers(pm.group(2).replace(", ", ","))
        if len(values) == 2 and len(listed) > 2:
            values = list(range(values[0], values[1] + 1))
        if len(listed) != len(values):
            fail(f"v7: part index run does not expand evenly: {piece}")
        out.extend((n, 1000 + v, v) for n, v in zip(listed, values))
    return out


def fields_of(sections, version):
    fields, reserved = [], []
    for section in sections:
        for header, rows in tables(section):
            low = [h.lower() for h in header]
            if "offset" not in low or "bytes" not in low:
                continue
            ti = low.index("type")
            di = low.index("dimensions") if "dimensions" in low else low.index("indexes")
            oi, bi = low.index("offset"), low.index("bytes")
            if "property" in low:
                pi, ki = low.index("property"), low.index("dispid")
                for row in rows:
                    name = ticked(row[pi])
                    if name is None:   # a reserved stretch shown in place
                        reserved.append((int(row[oi]), int(row[bi])))
                        continue
                    ftype, dims, tlen = parse_type(row[ti], row[di])
                    fields.append(Field(name, ftype, dims, int(row[oi]), int(row[bi]), int(row[ki]),
                                        text_len=tlen))
            else:   # the stretches without property, listed by the dump under these names
                ni = low.index("name in the text dump")
                for row in rows:
                    ftype, dims, tlen = parse_type(row[ti], row[di])
                    fields.append(Field(ticked(row[ni]), ftype, dims, int(row[oi]), int(row[bi]),
                                        kind="DumpOnly", text_len=tlen))
    return fields, reserved


def unimplemented_of(section):
    out = []
    for header, rows in tables(section):
        low = [h.lower() for h in header]
        if "get returns" not in low:
            continue
        for row in rows:
            ftype, dims, tlen = parse_type(row[low.index("type")], row[low.index("indexes")])
            out.append(Field(ticked(row[low.index("property")]), ftype, dims, -1, 0,
                             int(row[low.index("dispid")]), kind="Unimplemented"))
    return out


def dump_departures(section):
    """The renaming tables of the dump, in order: version 5's, then version 6's."""
    found = []
    for header, rows in tables(section):
        if header[:2] == ["listed as", "field"]:
            found.append(rows)
    if len(found) != 2:
        fail("dump departure tables not found")
    return {5: found[0], 6: found[1]}


def apply_departures(version, fields, rows):
    by_name = {f.name: f for f in fields if f.kind == "Property"}
    for row in rows:
        listed = row[0].strip('"')
        name = ticked(row[1])
        if name:
            by_name[name].dump_name = listed
            continue
        shape = row[3].split(" ", 1)
        ftype, dims, tlen = parse_type(shape[0], shape[1] if len(shape) > 1 else "")
        count = 1
        for d in dims:
            count *= d
        fields.append(Field(listed, ftype, dims, int(row[2]), 4 * count, kind="DumpOnly"))
    for name, listed in EXTRA_RENAMES.get(version, {}).items():
        by_name[name].dump_name = listed


def check(version, fields, reserved):
    size = RECORD_SIZE[version]
    stored = sorted((f for f in fields if f.kind != "Unimplemented"), key=lambda f: f.offset)
    spans = [(f.offset, f.bytes, f.name) for f in stored]
    dumped = {f.offset for f in stored if f.kind == "DumpOnly"}
    spans += [(o, b, "reserved") for o, b in reserved if o not in dumped]
    spans.sort()
    at = 0
    for offset, nbytes, name in spans:
        if offset != at:
            fail(f"v{version}: {name} at {offset}, expected {at}")
        at += nbytes
    if at != size:
        fail(f"v{version}: record ends at {at}, expected {size}")
    for f in stored:
        width = f.text_len if f.type == "Text" else 4
        if f.elements() * width != f.bytes or f.offset % 4:
            fail(f"v{version}: {f.name} has {f.bytes} bytes for its shape")
    properties = [f for f in fields if f.kind != "DumpOnly"]
    if len(properties) != FIELD_COUNT[version]:
        fail(f"v{version}: {len(properties)} properties, expected {FIELD_COUNT[version]}")
    if len({f.name for f in properties}) != len(properties):
        fail(f"v{version}: a property name appears twice")
    lines = sum(f.elements() for f in stored)
    if lines != DUMP_LINES[version]:
        fail(f"v{version}: the dump has {lines} lines, expected {DUMP_LINES[version]}")
    return stored


def text_ranges(stored):
    ranges = []
    for f in stored:
        if f.type != "Text":
            continue
        if ranges and ranges[-1][0] + ranges[-1][1] == f.offset:
            ranges[-1][1] += f.bytes
        else:
            ranges.append([f.offset, f.bytes])
    return ranges


def emit(version, stored, unimplemented, constants):
    ordered = stored + sorted(unimplemented, key=lambda f: f.dispid)
    index = {f.name: i for i, f in enumerate(ordered) if f.kind != "DumpOnly"}
    by_name = sorted(index.items())
    const_by_name = sorted(range(len(constants)), key=lambda i: constants[i][0])
    panel = [index[n] for n in PANEL_FIELDS[version]]

    out = [
        "// Generated by tools/generate_acf_tables.py from the record's field tables; do not edit.",
        "",
        '#include "Dorvex/RecordLayout.h"',
        "",
        "namespace dorvex {",
        "",
        "namespace {",
        "",
        "// name, dump name, dispid, type, kind, rank, sizes, offset, bytes per element",
        "constexpr FieldDescriptor kFields[] = {",
    ]
    for f in ordered:
        dims = (f.dims + [1, 1, 1])[:3]
        width = f.text_len if f.type == "Text" else 4
        out.append(f'    {{"{f.name}", "{f.dump_name}", {f.dispid}, FieldType::{f.type}, FieldKind::{f.kind}, '
                   f"{len(f.dims)}, {{{dims[0]}, {dims[1]}, {dims[2]}}}, {f.offset}, {width}}},")
    out += ["};", "", "constexpr ConstantDescriptor kConstants[] = {"]
    out += [f'    {{"{n}", {d}, {v}}},' for n, d, v in constants]
    out += ["};", "", "// Field and constant indexes in the byte order of their names, for binary search."]
    out += ["constexpr std::uint16_t kFieldsByName[] = {"]
    out += wrap([str(i) for _, i in by_name])
    out += ["};", "", "constexpr std::uint16_t kConstantsByName[] = {"]
    out += wrap([str(i) for i in const_by_name])
    out += ["};", "", "constexpr ByteRange kTextRanges[] = {"]
    out += [f"    {{{o}, {b}}}," for o, b in text_ranges(stored)]
    out += ["};", "", "constexpr std::uint16_t kPanelFields[] = {"]
    out += wrap([str(i) for i in panel])
    out += [
        "};",
        "",
        "}  // namespace",
        "",
        f"const RecordLayout kRecordLayout_v{version}{{{version}, {RECORD_SIZE[version]}, {FILE_VERSION[version]}, "
        "kFields, kConstants, kFieldsByName,",
        "                                     kConstantsByName, kTextRanges, kPanelFields};",
        "",
        "}  // namespace dorvex",
        "",
    ]
    return "\n".join(out)


def wrap(items, width=110):
    lines, line = [], "    "
    for item in items:
        if len(line) + len(item) + 2 > width:
            lines.append(line.rstrip())
            line = "    "
        line += item + ", "
    if line.strip():
        lines.append(line.rstrip())
    return lines


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    text = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    folder = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "Dorvex")
    p = top_sections(text)
    v5, v6, v7 = p["Version 5 aircraft record"], p["Version 6 aircraft record"], p["Version 7 aircraft record"]
    departures = dump_departures(p["Text dump of aircraft records"])
    v7_tables = constants_of(v7, 7)
    dims_v7 = [c for c in v7_tables if c[1] < 1000]
    types_v7 = [c for c in v7_tables if c[1] >= 2000]
    plan = {
        5: ([v5], constants_of(v5, 5)),
        6: ([v6], constants_of(v6, 6)),
        7: ([v7, p["Version 7 aircraft record, continued"]], dims_v7 + part_indexes_v7(v7) + types_v7),
    }
    for version, (sections, constants) in plan.items():
        fields, reserved = fields_of(sections, version)
        unimplemented = unimplemented_of(sections[0])
        if version in departures:
            apply_departures(version, fields, departures[version])
        else:
            apply_departures(version, fields, [])
        stored = check(version, fields + unimplemented, reserved)
        if len({n for n, _, _ in constants}) != len(constants):
            fail(f"v{version}: a constant name appears twice")
        target = folder / f"RecordFields_v{version}.cpp"
        target.write_text(emit(version, stored, unimplemented, constants), encoding="utf-8")
        print(f"{target}: {len(stored) + len(unimplemented)} fields, {len(constants)} constants")


if __name__ == "__main__":
    main()
