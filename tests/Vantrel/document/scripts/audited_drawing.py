"""Opens a drawing we saved with ezdxf and stops with its audit errors, if any."""
import sys

import ezdxf


def open_audited(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        for error in auditor.errors:
            print("error", error)
        sys.exit(1)
    return doc
