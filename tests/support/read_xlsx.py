#!/usr/bin/python3
"""Prints a workbook as JSON, read by openpyxl: sheets, cells (type, value, number format,
bold, and a formula's cached value), column widths, frozen panes, page set-up and charts."""
import datetime
import json
import sys

import openpyxl


def plain(value):
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    return value


def reference(ref):
    """The formula of a series' reference (numbers or texts), None without one."""
    if ref is None:
        return None
    for kind in ("numRef", "strRef"):
        inner = getattr(ref, kind, None)
        if inner is not None and inner.f:
            return inner.f
    return None


def charts(sheet):
    """The charts openpyxl found on the sheet: kind and, per series, title and ranges."""
    out = []
    for chart in getattr(sheet, "_charts", []):
        series = []
        for s in chart.series:
            title = None
            if s.tx is not None:
                title = s.tx.v if s.tx.v is not None else (s.tx.strRef.f if s.tx.strRef else None)
            series.append({"title": title, "categories": reference(s.cat),
                           "values": reference(s.val)})
        out.append({"kind": chart.tagname, "series": series})
    return out


def main(path):
    # Opened as files: the reader judges a name by its extension, the writer writes any name.
    with open(path, "rb") as f:
        book = openpyxl.load_workbook(f)
    with open(path, "rb") as f:
        cached = openpyxl.load_workbook(f, data_only=True)
    sheets = []
    for sheet in book.worksheets:
        values = cached[sheet.title]
        cells = []
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                entry = {
                    "row": cell.row - 1,
                    "column": cell.column - 1,
                    "type": "date" if cell.is_date else
                            {"n": "number", "s": "text", "f": "formula"}.get(cell.data_type, cell.data_type),
                    "value": plain(cell.value),
                    "format": cell.number_format,
                    "bold": bool(cell.font.b),
                }
                if cell.data_type == "f":
                    entry["cached"] = plain(values.cell(cell.row, cell.column).value)
                cells.append(entry)
        widths = {}
        for dim in sheet.column_dimensions.values():
            if dim.customWidth and dim.width:
                for column in range(dim.min, dim.max + 1):
                    widths[str(column - 1)] = dim.width
        setup = sheet.page_setup
        sheets.append({
            "name": sheet.title,
            "cells": cells,
            "widths": widths,
            "freeze": sheet.freeze_panes,
            "orientation": setup.orientation,
            "paper": setup.paperSize,
            # both default to 1 when the file leaves them out
            "fitWidth": 1 if setup.fitToWidth is None else int(setup.fitToWidth),
            "fitHeight": 1 if setup.fitToHeight is None else int(setup.fitToHeight),
            "fitToPage": bool(sheet.sheet_properties.pageSetUpPr and
                              sheet.sheet_properties.pageSetUpPr.fitToPage),
            "charts": charts(sheet),
        })
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
