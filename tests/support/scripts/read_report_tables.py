"""Reads an HTML report as a browser would and prints its headings and tables.

Lines: "heading <text>" for every h1, h2 and h3 in order, and for every table t,
row r and cell c "cell <t> <r> <c> <text>" (cells numbered from 0).
"""
import sys
from html.parser import HTMLParser


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables, self.headings = [], []
        self.cell = None
        self.heading = None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append([])
        elif tag == "tr":
            self.tables[-1].append([])
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag in ("h1", "h2", "h3"):
            self.heading = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.tables[-1][-1].append(self.cell.strip())
            self.cell = None
        elif tag in ("h1", "h2", "h3") and self.heading is not None:
            self.headings.append(self.heading.strip())
            self.heading = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.heading is not None:
            self.heading += data


with open(sys.argv[1], encoding="cp1252") as f:
    page = Page()
    page.feed(f.read())
    page.close()
for h in page.headings:
    print("heading " + h)
for t, table in enumerate(page.tables):
    for r, row in enumerate(table):
        for c, text in enumerate(row):
            print("cell %d %d %d %s" % (t, r, c, text))
