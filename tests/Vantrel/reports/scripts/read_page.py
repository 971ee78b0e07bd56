"""Reads a report page as a browser's parser does and prints it as JSON.

The page is Windows-1252. Output: {"title": ..., "problems": [...], "blocks": [...]}
with the blocks in page order: {"kind": "h1"|"h2"|"h3"|"p", "text": ...} and
{"kind": "table", "rows": [[{"tag": "td"|"th", "text": ...}, ...], ...]}. A
problem is an element closed that was not open, one left open, or text outside
the elements a page holds (bold text in a cell is the cell's); the writer's point rows end their last cell twice,
which browsers pass over, and so does this reader.
"""
import json
import sys
from html.parser import HTMLParser

BLOCKS = {"h1", "h2", "h3", "p", "title"}
INLINE = {"b"}   # the weight and balance report's bold totals
NESTING = {"html", "head", "body", "table", "tr", "td", "th"} | BLOCKS | INLINE
VOID = {"meta", "br"}


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.problems, self.blocks = [], [], []
        self.title = None
        self.text = None

    def handle_starttag(self, tag, attrs):
        if tag in VOID:
            return
        if tag not in NESTING:
            self.problems.append("unexpected <%s>" % tag)
        self.stack.append(tag)
        if tag == "table":
            self.blocks.append({"kind": "table", "rows": []})
        elif tag == "tr":
            self.table()["rows"].append([])
        elif tag in ("td", "th"):
            rows = self.table()["rows"]
            if "tr" not in self.stack:
                self.problems.append("a cell outside a row")
                rows.append([])
            rows[-1].append({"tag": tag, "text": ""})
        elif tag in BLOCKS:
            self.text = ""

    def table(self):
        if not self.blocks or self.blocks[-1]["kind"] != "table" or "table" not in self.stack:
            self.problems.append("a row or cell outside a table")
            self.blocks.append({"kind": "table", "rows": []})
        return self.blocks[-1]

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.stack and self.stack[-1] == "tr":
            return  # a cell's end after its row's last cell, which browsers pass over
        if not self.stack or self.stack[-1] != tag:
            self.problems.append("</%s> closes %s" % (tag, self.stack[-1] if self.stack else "nothing"))
            if tag in self.stack:
                while self.stack.pop() != tag:
                    pass
            return
        self.stack.pop()
        if tag == "title":
            self.title = self.text
        elif tag in BLOCKS:
            self.blocks.append({"kind": tag, "text": self.text})
        if tag in BLOCKS:
            self.text = None

    def handle_data(self, data):
        if self.text is not None:
            self.text += data
        elif self.stack and (self.stack[-1] in ("td", "th") or
                             (self.stack[-1] in INLINE and len(self.stack) > 1 and self.stack[-2] in ("td", "th"))):
            self.blocks[-1]["rows"][-1][-1]["text"] += data
        elif data.strip():
            self.problems.append("stray text %r" % data.strip())


def main():
    with open(sys.argv[1], encoding="cp1252") as f:
        page = Page()
        page.feed(f.read())
        page.close()
    if page.stack:
        page.problems.append("left open: " + " ".join(page.stack))
    json.dump({"title": page.title, "problems": page.problems, "blocks": page.blocks}, sys.stdout)


main()
