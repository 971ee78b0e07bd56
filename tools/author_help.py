#!/usr/bin/env python3
"""Writes the user's guide pages of data/help: one short page per dialog, an
index and a search page that filters all pages as one types.

    tools/author_help.py data/help

Run by hand after changing a text below; the pages are committed.
"""
import html
import json
import os
import sys

PAGES = [
    ("Airplane Sizing Wizard.htm", "Airplane Sizing Wizard",
     "The sizing wizard starts a new design from its requirements in four pages: design information, "
     "requirements, configuration and advanced options. Finish sizes the gross weight and power and lays "
     "out a first airplane in the three views; Cancel leaves the current drawing as it was."),
    ("Design Information Worksheet.htm", "Design Information Worksheet",
     "The first page of the sizing wizard names the design and its designer and chooses the unit system "
     "the worksheets show their values in."),
    ("Requirements Worksheet.htm", "Requirements Worksheet",
     "Passengers, cargo, range, cruise speed and altitude, climb rate and stall speed: the requirements "
     "from which the wizard sizes the airplane's gross weight, wing area and power."),
    ("Configuration Worksheet.htm", "Configuration Worksheet",
     "The configuration of the new airplane: wing position, tail type, landing gear, the number and "
     "placement of the engines."),
    ("Advanced Options Worksheet.htm", "Advanced Options Worksheet",
     "Advanced sizing choices: the weight-estimation method, wing loading and power loading limits and "
     "the sizing factors the wizard uses in place of the defaults."),
    ("Design Properties.htm", "Design Properties",
     "The design's parameters: requirements, weights, the reference wing and the flight conditions the "
     "reports and analyses use. Values show in your unit system; a value you do not touch keeps every digit."),
    ("Lifting Surface Properties.htm", "Lifting Surface Properties",
     "A wing, canard or tail surface is made of spanwise segments. The table lists each segment's span, "
     "chords, sweep, dihedral, twist and airfoils; the other pages hold its position, weight method and "
     "control surfaces."),
    ("Add Lifting Surface.htm", "Add Lifting Surface",
     "Adds a wing, canard, horizontal or vertical tail to the design. Choose the kind and the starting "
     "size; the new surface is drawn in all three views and can then be edited in its properties."),
    ("Control Surface Properties.htm", "Control Surface Properties",
     "Ailerons, elevators, rudders and flaps of a lifting surface: the span they cover, their chord "
     "fraction, deflection limits and, for flaps, the flap type."),
    ("Fuselage Properties.htm", "Fuselage Properties",
     "The fuselage's length, widths and heights, its cross-section frames, the cabin and the weight "
     "method. The shape can also be edited in the views and faired with the fairing editor."),
    ("Fairing.htm", "Fairing",
     "The fairing editor smooths the outline of a fuselage or nacelle: pick the frames to fair and the "
     "outline is recomputed through them."),
    ("Nacelle Properties.htm", "Nacelle Properties",
     "An engine nacelle's length, diameter and position, the engine it holds and its weight."),
    ("Add Boom.htm", "Add Boom",
     "Adds a tail boom to the design: its length, diameter and position relative to the wing."),
    ("Engine Properties.htm", "Engine Properties",
     "The engine taken from the engine catalogue, its position, thrust line and installed weight."),
    ("Propeller Properties.htm", "Propeller Properties",
     "The propeller's diameter, blade count, blade airfoil and pitch, which the propeller model uses for "
     "thrust and efficiency."),
    ("Landing Gear Properties.htm", "Landing Gear Properties",
     "The landing gear's arrangement (tricycle or tail wheel), wheel positions, tyre sizes and whether it "
     "retracts."),
    ("Fuel Tank Properties.htm", "Fuel Tank Properties",
     "A fuel tank's capacity, position and the fuel it holds, which weight and balance uses for the "
     "loading extremes."),
    ("Equipment Properties.htm", "Equipment Properties",
     "An equipment item's name, weight and position, for the weight and balance report."),
    ("Unit Types.htm", "Unit Types",
     "The unit system: British, Metric or Custom. Custom lets you choose the unit of each kind of value; "
     "values are kept in SI units and converted only where they are shown."),
    ("Print.htm", "Print",
     "Print preview and printing of the drawing: page set-up, scale, the part of the drawing printed and "
     "black-and-white output."),
]

STYLE = ("body{font-family:sans-serif;max-width:42em;margin:1.5em auto;line-height:1.45}"
         "h1{font-size:1.4em}nav a{margin-right:1em}li{margin:.2em 0}")


def page(title, body):
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<title>%s - Vantrel Help</title><style>%s</style></head>\n<body>\n"
            "<nav><a href=\"index.htm\">Contents</a><a href=\"search.htm\">Search</a></nav>\n%s\n</body></html>\n"
            % (html.escape(title), STYLE, body))


def href(name):
    return name.replace(" ", "%20")


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, title, text in PAGES:
        body = "<h1>%s</h1>\n<p>%s</p>" % (html.escape(title), html.escape(text))
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(page(title, body))
    items = "\n".join('<li><a href="%s">%s</a></li>' % (href(n), html.escape(t))
                      for n, t, _ in sorted(PAGES, key=lambda p: p[1]))
    with open(os.path.join(folder, "index.htm"), "w", encoding="utf-8", newline="\n") as f:
        f.write(page("Contents", "<h1>Vantrel Help</h1>\n<ul>\n%s\n</ul>" % items))
    index = json.dumps([{"file": href(n), "title": t, "text": x} for n, t, x in PAGES], indent=0)
    script = """<h1>Search</h1>
<p><input id="q" type="search" placeholder="Search the help" autofocus size="40"></p>
<ul id="hits"></ul>
<script>
const pages = %s;
function show() {
  const words = document.getElementById("q").value.toLowerCase().split(/\\s+/).filter(w => w);
  const hits = document.getElementById("hits");
  hits.innerHTML = "";
  for (const p of pages) {
    const text = (p.title + " " + p.text).toLowerCase();
    if (!words.every(w => text.includes(w))) continue;
    const li = document.createElement("li");
    const a = document.createElement("a");
    a.href = p.file;
    a.textContent = p.title;
    li.appendChild(a);
    hits.appendChild(li);
  }
}
document.getElementById("q").addEventListener("input", show);
show();
</script>""" % index
    with open(os.path.join(folder, "search.htm"), "w", encoding="utf-8", newline="\n") as f:
        f.write(page("Search", script))


if __name__ == "__main__":
    main(sys.argv[1])
