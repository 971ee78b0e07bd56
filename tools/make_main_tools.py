#!/usr/bin/env python3
"""Writes the main window's table of tools and bars (C++) from the markdown
tables that design its menus and toolbars.

    tools/make_main_tools.py menus.md > Vantrel/mainwindow/MainToolsTable.inc

The input holds, in this order: one table per menu and submenu (headed
'Menu "&File" (`mnuFile`):' or 'Submenu "Pan" (`mnuViewPan`) of `mnuView`:'),
the list of the nine toolbars ('- `tbarFile`: `mnuFileNew`, separator, ...'),
and the tools that stand on no bar. Run by hand; the output is committed.
"""
import re
import sys

MENU_BAR = ["mnuFile", "mnuEdit", "mnuView", "mnuInsert", "mnuModify", "mnuSettings", "mnuTools",
            "mnuAnalysis", "mnuHelp"]
CATEGORY = {"mnuFile": "File", "mnuEdit": "Edit", "mnuView": "View", "mnuInsert": "Insert",
            "mnuModify": "Modify", "mnuSettings": "Settings", "mnuTools": "Tools",
            "mnuAnalysis": "Analysis", "mnuHelp": "Help"}
TOOLBARS = ["tbarFile", "tbarUndo", "tbarHelp", "tbarDraw", "tbarBlocks", "tbarZoom", "tbarModify",
            "tbarOSnap", "tbarDimensions"]


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Tool:
    def __init__(self, name, caption, command, kind="Button"):
        self.name, self.caption, self.command, self.kind = name, caption, command, kind
        self.category = ""
        self.description = ""
        self.tooltip = ""
        self.shortcuts = []


def parse_last_column(tool, text):
    for part in re.findall(r'description "([^"]*)"|tooltip "([^"]*)"', text):
        if part[0]:
            tool.description = part[0]
        if part[1]:
            tool.tooltip = part[1]
    keys_text = re.split(r';|description|tooltip|list tool', text)[0]
    tool.shortcuts = [k.strip() for k in keys_text.split(",") if k.strip()]


def main(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    tools = {}
    order = []
    bars = []          # (name, kind, [(tool, begins_group)])
    top_of = {}        # popup -> its menu on the menu bar

    def add_tool(tool):
        if tool.name in tools:
            raise SystemExit("tool named twice: " + tool.name)
        tools[tool.name] = tool
        order.append(tool.name)

    heading = re.compile(r'^(Menu|Submenu) "([^"]*)" \(`(\w+)`\)(?: of `(\w+)`)?:')
    row = re.compile(r'^\| `(\w+)` \| "([^"]*)" \| (?:"([^"]*)"|\(submenu\)) \|(.*)\|\s*$')
    i = 0
    while i < len(lines):
        m = heading.match(lines[i])
        if not m:
            i += 1
            continue
        kind, caption, name, parent = m.groups()
        top_of[name] = top_of.get(parent, parent) if parent else name
        if kind == "Menu":
            add_tool(Tool(name, caption, "", "Popup"))
        placements = []
        group = False
        i += 1
        while i < len(lines) and (lines[i].startswith("|") or not lines[i].strip()):
            line = lines[i]
            i += 1
            if line.startswith("| (separator)"):
                group = True
                continue
            r = row.match(line)
            if not r:
                continue
            tname, tcaption, command, rest = r.groups()
            tool = Tool(tname, tcaption, command or "", "Button" if command is not None else "Popup")
            if tname == "mnuFileMRUList":
                tool.kind = "List"
            parse_last_column(tool, rest)
            if tool.kind == "Popup":
                top_of[tname] = top_of[name]
            add_tool(tool)
            placements.append((tname, group))
            group = False
            if i < len(lines) and not lines[i].strip() and not lines[i + 1].startswith("|"):
                break
        bars.append((name, "Popup", placements))

    text = "\n".join(lines)
    # The three tools that stand on a toolbar only.
    for name, caption, command in re.findall(r'`(\w+)` \(caption "([^"]*)", command word "(\w+)"', text) + \
            re.findall(r'`(\w+)` \("([^"]*)", "(\w+)", \w+\)', text):
        add_tool(Tool(name, caption, command))
    for bar in TOOLBARS:
        m = re.search(r'^- `' + bar + r'`: (.*)\.$', text, re.M)
        placements = []
        group = False
        for item in m.group(1).split(", "):
            if item == "separator":
                group = True
                continue
            placements.append((item.strip("`"), group))
            group = False
        bars.append((bar, "Toolbar", placements))
    # Tools on no bar.
    section = text[text.index("Tools defined in the layout but placed on no bar"):]
    section = section[:section.index("\n\n")]
    for n in range(1, 5):
        add_tool(Tool("mnuFileMRU%d" % n, "MRU%d" % n, "MRU"))
    for name, caption, command in re.findall(r'`(\w+)` "([^"]*)" "(\w+)"', section):
        add_tool(Tool(name, caption, command))

    # Categories: the menu a command tool stands in; toolbar-only tools and tools
    # on no bar take the menu their name begins with.
    placed_in = {}
    for bar, kind, placements in bars:
        if kind == "Popup":
            for tname, _ in placements:
                placed_in.setdefault(tname, top_of[bar])
    no_category = {"mnuFileMRU1", "mnuFileMRU2", "mnuFileMRU3", "mnuFileMRU4", "mnuFileMRUList",
                   "mnuModifyFair"}
    for name in order:
        tool = tools[name]
        if name in no_category:
            continue
        if tool.kind == "Popup":
            if name in ("mnuFile", "mnuViewPan"):
                tool.category = CATEGORY[top_of[name]]
            continue
        menu = placed_in.get(name)
        if menu is None:
            menu = next(m for m in MENU_BAR if name.startswith(m))
        tool.category = CATEGORY[menu]

    for bar, kind, placements in bars:
        for tname, _ in placements:
            if tname not in tools:
                raise SystemExit("bar %s places an unknown tool %s" % (bar, tname))

    out = sys.stdout
    out.write("// Generated by tools/make_main_tools.py from the menu and toolbar tables; do not edit.\n")
    out.write("// Tools: name, caption, command word, kind, category, description, tooltip, shortcuts.\n")
    out.write("const ToolDef kToolTable[] = {\n")
    for name in order:
        t = tools[name]
        out.write("    {%s, %s, %s, ToolKind::%s, %s, %s, %s, %s},\n" % (
            c_string(t.name), c_string(t.caption), c_string(t.command), t.kind, c_string(t.category),
            c_string(t.description), c_string(t.tooltip), c_string(";".join(t.shortcuts))))
    out.write("};\n\n")
    out.write("// Placements: bar, tool, begins a group. Popup bars carry the name of the tool that opens them.\n")
    out.write("const PlacementDef kPlacementTable[] = {\n")
    for name in MENU_BAR:
        out.write("    {\"mnuMainMenu\", %s, false},\n" % c_string(name))
    for bar, kind, placements in bars:
        for tname, group in placements:
            out.write("    {%s, %s, %s},\n" % (c_string(bar), c_string(tname), "true" if group else "false"))
    out.write("};\n\n")
    out.write("// Bars: name and kind, menu bar first, popups in the order of their tables, then the toolbars.\n")
    out.write("const BarDef kBarTable[] = {\n")
    out.write("    {\"mnuMainMenu\", BarKind::MenuBar},\n")
    for bar, kind, _ in bars:
        out.write("    {%s, BarKind::%s},\n" % (c_string(bar), kind))
    out.write("};\n")


if __name__ == "__main__":
    main(sys.argv[1])
