#!/usr/bin/env python3
"""Reads an .xls file with xlrd (formatting on) and prints what it found as JSON:
the code page, the container's streams, fonts, cell formats, and per sheet its name, size, cells (text and
blank ones), merged ranges and column widths. Exits 0 even when xlrd fails; the
failure is reported as {"error": ...}."""
import json
import os
import sys

try:
    import xlrd
except ImportError as e:  # the caller checks for xlrd first; this is for a clear message
    print(json.dumps({"error": "xlrd missing: %s" % e}))
    sys.exit(0)


def dump(path):
    book = xlrd.open_workbook(path, formatting_info=True, ragged_rows=True)
    out = {"codepage": book.codepage, "sheets": [], "fonts": [], "xfs": []}
    # The compound document's streams, read by xlrd's own container reader.
    from xlrd import compdoc
    with open(path, "rb") as f, open(os.devnull, "w") as quiet:
        doc = compdoc.CompDoc(f.read(), logfile=quiet)
    out["streams"] = {d.name: d.tot_size for d in doc.dirlist if d.etype == 2}
    for f in book.font_list:
        out["fonts"].append({"name": f.name, "height": f.height, "weight": f.weight,
                             "colour": f.colour_index, "italic": bool(f.italic),
                             "underline": f.underline_type, "escapement": f.escapement,
                             "family": f.family, "charset": f.character_set})
    for x in book.xf_list:
        out["xfs"].append({"font": x.font_index, "format": x.format_key,
                           "horizontal": x.alignment.hor_align, "vertical": x.alignment.vert_align,
                           "wrap": x.alignment.text_wrapped, "rotation": x.alignment.rotation,
                           "left": x.border.left_line_style, "right": x.border.right_line_style,
                           "top": x.border.top_line_style, "bottom": x.border.bottom_line_style,
                           "borderColour": x.border.left_colour_index,
                           "fill": x.background.fill_pattern,
                           "patternColour": x.background.pattern_colour_index,
                           "patternBackground": x.background.background_colour_index})
    for s in book.sheets():
        cells = []
        for r in range(s.nrows):
            for c in range(s.row_len(r)):
                cell = s.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_BLANK: "blank",
                        xlrd.XL_CELL_NUMBER: "number"}.get(cell.ctype, str(cell.ctype))
                cells.append([r, c, kind, cell.value if kind != "blank" else "", cell.xf_index])
        out["sheets"].append({
            "name": s.name, "rows": s.nrows, "columns": s.ncols, "cells": cells,
            "merged": [list(m) for m in s.merged_cells],
            "widths": {str(c): i.width for c, i in s.colinfo_map.items()},
        })
    return out


if __name__ == "__main__":
    try:
        result = dump(sys.argv[1])
    except Exception as e:  # noqa: BLE001 - any reader failure is the finding
        result = {"error": "%s: %s" % (type(e).__name__, e)}
    sys.stdout.write(json.dumps(result, ensure_ascii=True))
