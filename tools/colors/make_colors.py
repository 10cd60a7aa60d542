#!/usr/bin/env python3
"""Writes the default colour files COLOR-1.DAT, COLOR-4.DAT and COLOR-16.DAT.

Each file is thirteen 16-bit little-endian integers, one per colour role, in
this order: MapLow (sea), MapMid (coast), MapHigh (land), CrosshairColour,
PanelValue, PanelLabel, PanelBack, DayNightLabel, StripText, StripBack,
WindowText, WindowTitle, WindowBack. The values are indexes into the kit's
palette (see the README).

usage: make_colors.py DATA_DIR
"""
import struct
import sys

ROLES = ["MapLow", "MapMid", "MapHigh", "CrosshairColour", "PanelValue", "PanelLabel",
         "PanelBack", "DayNightLabel", "StripText", "StripBack", "WindowText", "WindowTitle",
         "WindowBack"]

TABLES = {
    # Two colours: white land and coast on black sea.
    "COLOR-1.DAT": dict(MapLow=0, MapMid=1, MapHigh=1, CrosshairColour=1, PanelValue=1,
                        PanelLabel=1, PanelBack=0, DayNightLabel=1, StripText=1, StripBack=0,
                        WindowText=1, WindowTitle=1, WindowBack=0),
    # Four colours: 0 black, 1 sea blue, 2 navy, 3 pale green.
    "COLOR-4.DAT": dict(MapLow=1, MapMid=2, MapHigh=3, CrosshairColour=3, PanelValue=3,
                        PanelLabel=1, PanelBack=0, DayNightLabel=3, StripText=3, StripBack=2,
                        WindowText=3, WindowTitle=1, WindowBack=0),
    # Sixteen colours: 13 sea blue, 12 sand, 14 green, 15 white, 11 light cyan,
    # 7 dark grey, 2 navy.
    "COLOR-16.DAT": dict(MapLow=13, MapMid=12, MapHigh=14, CrosshairColour=15, PanelValue=15,
                         PanelLabel=12, PanelBack=2, DayNightLabel=12, StripText=11,
                         StripBack=7, WindowText=15, WindowTitle=12, WindowBack=2),
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for name, table in TABLES.items():
        with open(f"{sys.argv[1]}/{name}", "wb") as f:
            f.write(b"".join(struct.pack("<h", table[role]) for role in ROLES))


if __name__ == "__main__":
    main()
