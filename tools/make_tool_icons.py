#!/usr/bin/env python3
"""Writes the 16 x 16 SVG pictures of the main window's tools, one style for
all (dark outlines, one blue accent), and the Qt resource file listing them.

    tools/make_tool_icons.py Vantrel/mainwindow

Run by hand after changing a picture; the pictures are committed.
"""
import os
import sys

INK = "#2f3b48"
ACCENT = "#1f6fd1"
PAPER = "#ffffff"
SNAP = "#c2185b"


def line(x1, y1, x2, y2, color=INK, width=1.2, dash=None):
    d = ' stroke-dasharray="%s"' % dash if dash else ""
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" stroke-linecap="round"%s/>'
            % (x1, y1, x2, y2, color, width, d))


def path(d, color=INK, fill="none", width=1.2, dash=None):
    ds = ' stroke-dasharray="%s"' % dash if dash else ""
    return ('<path d="%s" stroke="%s" fill="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, color, fill, width, ds))


def rect(x, y, w, h, color=INK, fill="none", width=1.2, dash=None):
    ds = ' stroke-dasharray="%s"' % dash if dash else ""
    return ('<rect x="%g" y="%g" width="%g" height="%g" stroke="%s" fill="%s" stroke-width="%g"%s/>'
            % (x, y, w, h, color, fill, width, ds))


def circle(cx, cy, r, color=INK, fill="none", width=1.2):
    return '<circle cx="%g" cy="%g" r="%g" stroke="%s" fill="%s" stroke-width="%g"/>' % (cx, cy, r, color, fill, width)


def dot(cx, cy, r=1.3, color=ACCENT):
    return circle(cx, cy, r, color, color, 0.5)


def text(x, y, s, size=9, color=INK, weight="bold"):
    return ('<text x="%g" y="%g" font-family="DejaVu Sans, sans-serif" font-size="%g" font-weight="%s" '
            'fill="%s" text-anchor="middle">%s</text>' % (x, y, size, weight, color, s))


def arrow_head(x, y, dx, dy, color=INK):
    # a small filled head pointing along (dx, dy) with its tip at (x, y)
    px, py = -dy, dx
    return path("M%g %g L%g %g L%g %g Z" % (x, y, x - 3 * dx + 2 * px, y - 3 * dy + 2 * py,
                                           x - 3 * dx - 2 * px, y - 3 * dy - 2 * py), color, color, 0.6)


def page(x=3, y=1.5):
    return path("M%g %gh6.5l3 3v9.5h-9.5z M%g %gv3h3" % (x, y, x + 6.5, y), fill=PAPER)


def printer():
    return (rect(4, 1.5, 8, 4, fill=PAPER) + path("M2 6h12v6h-12z", fill="#dfe5eb") +
            rect(4, 10, 8, 4.5, fill=PAPER) + line(5.5, 12, 10.5, 12, ACCENT, 1))


def magnifier(inner=""):
    return circle(6.5, 6.5, 4.5, fill=PAPER) + line(9.8, 9.8, 14.5, 14.5, INK, 2) + inner


def snap_base(marker):
    return line(1.5, 14.5, 14.5, 1.5, "#8a97a5", 1) + marker


def dim_base(draw):
    return draw


ICONS = {
    # file, print, display
    "mnuFileNew": page() + line(5.5, 8, 10, 8, ACCENT, 1) + line(5.5, 10.5, 10, 10.5, ACCENT, 1),
    "mnuFileOpen": path("M1.5 4h4.5l1.5 1.5h6.5v8.5h-12.5z", fill="#f3d37a") +
                   path("M1.5 14l2.5-6.5h11.5l-2.5 6.5z", fill="#f8e3a3"),
    "mnuFileSave": path("M2 2h10l2 2v10h-12z", fill=ACCENT) + rect(4.5, 2.5, 6, 4, PAPER, PAPER, 0.5) +
                   rect(4, 9, 8, 4.5, PAPER, PAPER, 0.5),
    "mnuFilePrint": printer(),
    "mnuFileQuickPrint": printer() + path("M11 0.8l-2.2 3.6h2l-1.6 3.4", ACCENT, "none", 1.1),
    "mnuViewRedraw": path("M13 8a5 5 0 1 1-1.6-3.7") + arrow_head(13.2, 3, 0.3, 0.95),
    "mnuViewRegen": path("M12.5 6a5 5 0 0 0-9 0") + arrow_head(3.3, 6.4, -0.2, 1) +
                    path("M3.5 10a5 5 0 0 0 9 0", ACCENT) + arrow_head(12.7, 9.6, 0.2, -1, ACCENT),
    "mnuEditUndo": path("M4 6h6a4 4 0 0 1 0 8h-4") + arrow_head(1.8, 6, -1, 0),
    "mnuEditRedo": path("M12 6h-6a4 4 0 0 0 0 8h4") + arrow_head(14.2, 6, 1, 0),
    "mnuHelpContents": circle(8, 8, 6.5, ACCENT, ACCENT) + text(8, 12, "?", 10, PAPER),
    "mnuEditCut": circle(4.5, 12, 2.2) + circle(11.5, 12, 2.2) + line(5.8, 10.2, 11, 1.5) + line(10.2, 10.2, 5, 1.5),
    "mnuEditCopy": page(1.5, 1) + page(5.5, 4),
    "mnuEditPaste": rect(2.5, 2.5, 9, 12, fill="#d9b77e") + rect(5, 1.2, 4, 2.5, fill=PAPER) + page(6.5, 6),
    # drawing
    "mnuInsertPoint": line(8, 3, 8, 13, "#8a97a5", 0.8) + line(3, 8, 13, 8, "#8a97a5", 0.8) + dot(8, 8, 1.8),
    "mnuInsertLine": line(2.5, 13.5, 13.5, 2.5) + dot(2.5, 13.5) + dot(13.5, 2.5),
    "mnuInsertPolyline": path("M1.5 13l4-8 4 6 5-9") + dot(5.5, 5) + dot(9.5, 11),
    "mnuInsertSpline": path("M1.5 12c3-10 6 4 13-8") + dot(1.5, 12) + dot(14.5, 4),
    "mnuInsertCircle": circle(8, 8, 6) + dot(8, 8, 1),
    "mnuInsertArc": path("M2 12a6.5 6.5 0 0 1 12 0") + dot(2, 12) + dot(14, 12),
    "mnuInsertEllipse": '<ellipse cx="8" cy="8" rx="6.5" ry="4" stroke="%s" fill="none" stroke-width="1.2"/>' % INK,
    "mnuInsertRectangle": rect(2, 4, 12, 8) + dot(2, 4) + dot(14, 12),
    "mnuInsertPolygon": path("M8 1.8l5.4 3.1v6.2l-5.4 3.1-5.4-3.1v-6.2z"),
    "mnuInsertText": text(8, 13, "A", 13),
    # blocks
    "mnuInsertBlock": rect(5.5, 1.5, 9, 9, fill="#dfe5eb") + path("M1.5 14.5l6-6") + arrow_head(8.2, 7.8, 0.7, -0.7, ACCENT),
    "mnuToolsCreateBlock": rect(2, 2, 12, 12, dash="2 1.5") + line(8, 5, 8, 11, ACCENT, 1.6) + line(5, 8, 11, 8, ACCENT, 1.6),
    "mnuToolsSaveBlockToDisk": rect(1.5, 1.5, 8, 8, fill="#dfe5eb") + path("M7 7h7l1 1v7h-8z", fill=ACCENT) +
                               rect(9, 7.5, 4, 2.5, PAPER, PAPER, 0.4),
    # zoom
    "mnuViewZoomIn": magnifier(line(4.5, 6.5, 8.5, 6.5, ACCENT, 1.4) + line(6.5, 4.5, 6.5, 8.5, ACCENT, 1.4)),
    "mnuViewZoomOut": magnifier(line(4.5, 6.5, 8.5, 6.5, ACCENT, 1.4)),
    "mnuViewZoomWindow": magnifier(rect(4.3, 4.8, 4.4, 3.4, ACCENT, "none", 1)),
    "mnuViewZoomExtents": magnifier(path("M4 5.5v-1.5h1.5M9 5.5v-1.5h-1.5M4 7.5v1.5h1.5M9 7.5v1.5h-1.5", ACCENT, "none", 1)),
    "mnuViewRealTimePan": line(8, 1.5, 8, 14.5) + line(1.5, 8, 14.5, 8) + arrow_head(8, 1, 0, -1) +
                          arrow_head(8, 15, 0, 1) + arrow_head(1, 8, -1, 0) + arrow_head(15, 8, 1, 0),
    # modify
    "mnuEditDelete": line(3.5, 3.5, 12.5, 12.5, "#c62828", 2.2) + line(12.5, 3.5, 3.5, 12.5, "#c62828", 2.2),
    "mnuModifyMove": rect(1.5, 6.5, 6, 6, dash="1.5 1") + rect(8.5, 2.5, 6, 6, fill="#dfe5eb") + line(5, 9, 10, 6, ACCENT, 1),
    "mnuModifyCopy": rect(1.5, 6.5, 6, 6, fill="#dfe5eb") + rect(8.5, 2.5, 6, 6, fill="#dfe5eb") + line(5, 9, 10, 6, ACCENT, 1),
    "mnuModifyScale": rect(1.5, 9, 5, 5) + rect(1.5, 1.5, 12.5, 12.5, dash="1.5 1") + path("M6 9.5l6-6") +
                      arrow_head(12.3, 3.2, 0.7, -0.7, ACCENT),
    "mnuModifyRotate": rect(4.5, 4.5, 7, 7, fill="#dfe5eb") + path("M13.5 8a5.5 5.5 0 0 1-9.6 3.7", ACCENT) +
                       arrow_head(3.2, 10.9, -0.6, -0.8, ACCENT),
    "mnuModifyMirror": line(8, 1, 8, 15, ACCENT, 1, "1.5 1.2") + path("M6 3v10l-4.5-2z", fill="#dfe5eb") +
                       path("M10 3v10l4.5-2z", dash="1.5 1"),
    "mnuModifyArray": "".join(rect(1.5 + 5 * i, 1.5 + 5 * j, 3.5, 3.5, fill="#dfe5eb" if i + j == 0 else "none")
                              for i in range(3) for j in range(3)),
    "mnuModifyBreak": line(1.5, 8, 6, 8) + line(10, 8, 14.5, 8) + dot(6, 8) + dot(10, 8),
    "mnuModifyTrim": line(1.5, 8, 8, 8) + line(8, 8, 14.5, 8, "#8a97a5", 1, "1.5 1.2") + line(8, 2, 8, 14, ACCENT, 1.4),
    "mnuModifyExtend": line(1.5, 8, 8, 8) + line(8, 8, 13, 8, INK, 1.2, "1.5 1.2") + line(14, 2, 14, 14, ACCENT, 1.4) +
                       arrow_head(13.2, 8, 1, 0),
    "mnuModifyFillet": path("M2 14v-6a6 6 0 0 1 6-6h6") + path("M2 2h0", ACCENT) + line(2, 2, 2, 5, "#8a97a5", 1, "1 1") +
                       line(2, 2, 5, 2, "#8a97a5", 1, "1 1"),
    "mnuModifyExplode": rect(5, 5, 6, 6, fill="#dfe5eb") + line(2, 2, 4, 4, ACCENT) + line(14, 2, 12, 4, ACCENT) +
                        line(2, 14, 4, 12, ACCENT) + line(14, 14, 12, 12, ACCENT),
    "mnuModifyEditPolylineInsert": path("M1.5 13l4-8 4 6 5-9") + circle(9.5, 11, 2.2, ACCENT, PAPER) +
                                   line(8.3, 11, 10.7, 11, ACCENT, 1) + line(9.5, 9.8, 9.5, 12.2, ACCENT, 1),
    "mnuModifyEditPolylineDelete": path("M1.5 13l4-8 4 6 5-9") + circle(9.5, 11, 2.2, "#c62828", PAPER) +
                                   line(8.3, 11, 10.7, 11, "#c62828", 1),
    # entity snaps: a grey line and the snap's marker
    "mnuSettingsEntitySnapNearest": snap_base(path("M5.5 7.5l5 0-5 5h5z", SNAP)),
    "mnuSettingsEntitySnapEndpoint": snap_base(rect(0.5, 11.5, 4, 4, SNAP, "none", 1.3)),
    "mnuSettingsEntitySnapMidpoint": snap_base(path("M8 5.5l3 5h-6z", SNAP, "none", 1.3)),
    "mnuSettingsEntitySnapCenter": circle(8, 8, 6, "#8a97a5", "none", 1) + circle(8, 8, 2, SNAP, "none", 1.3),
    "mnuSettingsEntitySnapPerpendicular": line(1.5, 13.5, 14.5, 13.5, "#8a97a5", 1) + line(8, 2, 8, 13.5, "#8a97a5", 1) +
                                          path("M8 9.5h4v4", SNAP, "none", 1.3),
    "mnuSettingsEntitySnapTangent": circle(7, 9, 4.5, "#8a97a5", "none", 1) + line(1, 4.5, 15, 4.5, "#8a97a5", 1) +
                                    circle(7, 4.5, 1.8, SNAP, "none", 1.3),
    "mnuSettingsEntitySnapQuadrant": circle(8, 8, 5.5, "#8a97a5", "none", 1) + path("M8 0.7l1.8 1.8-1.8 1.8-1.8-1.8z", SNAP, "none", 1.2),
    "mnuSettingsEntitySnapInsertionPoint": text(9, 13, "A", 11, "#8a97a5", "normal") + path("M1.5 9.5h3v3h-3zM4.5 9.5h2v3", SNAP, "none", 1.1),
    "mnuSettingsEntitySnapPoint": circle(8, 8, 3.5, SNAP, "none", 1.3) + line(5, 5, 11, 11, SNAP, 1) + line(11, 5, 5, 11, SNAP, 1),
    "mnuSettingsEntitySnapIntersection": line(1.5, 14.5, 14.5, 1.5, "#8a97a5", 1) + line(1.5, 1.5, 14.5, 14.5, "#8a97a5", 1) +
                                         line(5.5, 5.5, 10.5, 10.5, SNAP, 1.6) + line(10.5, 5.5, 5.5, 10.5, SNAP, 1.6),
    "mnuSettingsEntitySnapClear": snap_base(circle(8, 8, 4, "#c62828", "none", 1.3) + line(5.2, 10.8, 10.8, 5.2, "#c62828", 1.3)),
    # dimensions
    "mnuInsertDimAligned": line(2, 13, 12, 3, "#8a97a5", 1) + line(4, 15, 14, 5, ACCENT, 1) + arrow_head(4, 15, -0.7, 0.7, ACCENT) +
                           arrow_head(14, 5, 0.7, -0.7, ACCENT),
    "mnuInsertDimVertical": line(5, 2, 5, 14, "#8a97a5", 1) + line(11, 2, 11, 14, ACCENT, 1) + arrow_head(11, 1.5, 0, -1, ACCENT) +
                            arrow_head(11, 14.5, 0, 1, ACCENT) + line(5, 2, 13, 2, "#8a97a5", 0.8) + line(5, 14, 13, 14, "#8a97a5", 0.8),
    "mnuInsertDimHorizontal": line(2, 11, 14, 11, "#8a97a5", 1) + line(2, 5, 14, 5, ACCENT, 1) + arrow_head(1.5, 5, -1, 0, ACCENT) +
                              arrow_head(14.5, 5, 1, 0, ACCENT) + line(2, 3, 2, 11, "#8a97a5", 0.8) + line(14, 3, 14, 11, "#8a97a5", 0.8),
    "mnuInsertDimDiameter": circle(8, 8, 6) + line(3.8, 12.2, 12.2, 3.8, ACCENT, 1) + arrow_head(3.8, 12.2, -0.7, 0.7, ACCENT) +
                            arrow_head(12.2, 3.8, 0.7, -0.7, ACCENT),
    "mnuInsertDimRadius": circle(8, 8, 6) + line(8, 8, 12.2, 3.8, ACCENT, 1) + dot(8, 8, 1) + arrow_head(12.2, 3.8, 0.7, -0.7, ACCENT),
    "mnuInsertDimQuick": line(2, 11, 14, 11, "#8a97a5", 1) + line(2, 6, 14, 6, ACCENT, 1) + arrow_head(1.5, 6, -1, 0, ACCENT) +
                         arrow_head(14.5, 6, 1, 0, ACCENT) + path("M9 0.8l-2 3h2l-1.5 3", "#e0a000", "none", 1.1),
}


def main(folder):
    icons = os.path.join(folder, "icons")
    os.makedirs(icons, exist_ok=True)
    for name, body in sorted(ICONS.items()):
        with open(os.path.join(icons, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">%s</svg>\n' % body)
    with open(os.path.join(folder, "tool_icons.qrc"), "w", encoding="utf-8", newline="\n") as f:
        f.write("<RCC>\n  <qresource prefix=\"/tools\">\n")
        for name in sorted(ICONS):
            f.write('    <file alias="%s.svg">icons/%s.svg</file>\n' % (name, name))
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main(sys.argv[1])
