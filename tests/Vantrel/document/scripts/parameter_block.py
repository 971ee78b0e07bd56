"""ezdxf's view of the parameter block in a drawing we saved.

Usage: parameter_block.py FILE
Audits FILE; prints "error: ..." for each audit error, then one line per entry
stored in the block "VantrelParameters" (application "Vantrel", code 1000,
entries ended by CR), then the number of carriers. ezdxf hands extended-data
strings over as the file has them, so the DXF caret notation is decoded here:
"^ " is a caret, "^M" a carriage return.
"""
import re
import sys

import ezdxf


def decode_carets(text):
    return re.sub(r"\^(.)", lambda m: "^" if m.group(1) == " " else chr(ord(m.group(1)) - 0x40), text)


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("error:", error.message)
    block = doc.blocks.get("VantrelParameters")
    if block is None:
        print("no block")
        return 1
    carriers = 0
    for entity in block:
        carriers += 1
        if not entity.has_xdata("Vantrel"):
            continue
        for code, value in entity.get_xdata("Vantrel"):
            if code != 1000:
                continue
            for entry in decode_carets(value).split("\r"):
                if entry:
                    print("entry:", entry)
    print("carriers", carriers)
    return 1 if auditor.has_errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
