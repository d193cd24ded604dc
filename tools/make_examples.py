#!/usr/bin/env python3
"""Writes the small example data sets in examples/: modern reference sites along a climate
gradient, their climate, and a fossil core that moves through that gradient. The taxa respond
to January and July temperature and to annual precipitation with Gaussian response curves, so
the EOF analysis, the analogue search and the calibration all have structure to find.
Run by hand; the output is committed."""
import math
import random
from pathlib import Path

random.seed(20261212)
OUT = Path(__file__).resolve().parent.parent / "examples"

# taxon: (optimum Tjan, optimum Tjul, optimum Pann, tolerance, abundance)
TAXA = {
    "Pinus": (-12, 15, 500, 1.2, 40), "Picea": (-15, 14, 600, 1.0, 25), "Betula": (-10, 14, 550, 1.4, 20),
    "Alnus": (-6, 16, 700, 1.1, 10), "Quercus": (0, 19, 750, 0.9, 18), "Fagus": (1, 17, 950, 0.7, 12),
    "Tilia": (-2, 18, 700, 0.8, 5), "Corylus": (-1, 18, 800, 1.0, 8), "Ulmus": (-2, 17, 750, 0.9, 4),
    "Artemisia": (-8, 21, 300, 1.0, 15), "Chenopodiaceae": (-4, 23, 250, 0.9, 10),
    "Poaceae": (-5, 18, 450, 1.8, 20), "Cyperaceae": (-16, 11, 400, 1.2, 10), "Ericales": (-9, 13, 650, 1.1, 6),
}

def assemblage(tjan, tjul, pann):
    values = []
    for oj, ou, op, tol, ab in TAXA.values():
        d = ((tjan - oj) / (7 * tol)) ** 2 + ((tjul - ou) / (3.5 * tol)) ** 2 + ((pann - op) / (300 * tol)) ** 2
        values.append(ab * math.exp(-d / 2) * random.uniform(0.6, 1.4))
    total = sum(values)
    return [round(100 * v / total, 1) for v in values]

def fmt(x, decimals=1):
    text = f"{x:.{decimals}f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text

def write_text(path, header, rows):
    with open(path, "w", newline="") as f:
        f.write(",".join(header) + "\r\n")
        for row in rows:
            f.write(",".join(row) + "\r\n")

def write(path, header, rows):
    write_text(path, header, [[label] + [fmt(v) for v in values] for label, values in rows])

sites, climate = [], []
for i in range(1, 61):
    t = (i - 1) / 59
    tjan = -20 + 22 * t + random.gauss(0, 1.5)
    tjul = 11 + 10 * t + random.gauss(0, 1.0)
    pann = 350 + 600 * math.sin(math.pi * t) * random.uniform(0.7, 1.1) + random.gauss(0, 40)
    name = f"S{i:03d}"
    sites.append((name, assemblage(tjan, tjul, pann)))
    climate.append((name, [tjan, tjul, pann]))
write(OUT / "reference_sites.csv", ["Site"] + list(TAXA), sites)
write(OUT / "reference_climate.csv", ["Site", "Tjan", "Tjul", "Pann"], climate)

core = []
for k in range(40):
    depth = 120 + 12.5 * k
    # a warming from a cold steppe through a boreal stage to temperate forest
    t = 1 - k / 39
    tjan = -18 + 17 * t + random.gauss(0, 1)
    tjul = 12 + 7 * t + random.gauss(0, 0.7)
    pann = 300 + 550 * t + random.gauss(0, 40)
    core.append((fmt(depth), assemblage(tjan, tjul, pann)))
write(OUT / "fossil_core.csv", ["Depth"] + list(TAXA), core)

# Climate stations and the coordinates of the reference sites, for the interpolation tool. A
# generator of its own keeps the files above exactly as they were. The sites run along a line
# from the cold north-east (t = 0) to the warm south-west (t = 1); the stations sample the same
# climate field over the whole area, reduced to their altitude with the lapse rates.
geo = random.Random(20261213)
COLD, WARM = (26.0, 67.0), (0.0, 42.0)
T_LAPSE, P_LAPSE = -0.6, 5.0

def gradient(lon, lat):
    dx, dy = WARM[0] - COLD[0], WARM[1] - COLD[1]
    t = ((lon - COLD[0]) * dx + (lat - COLD[1]) * dy) / (dx * dx + dy * dy)
    return min(1.0, max(0.0, t))

def field(lon, lat):
    t = gradient(lon, lat)
    return [-20 + 22 * t, 11 + 10 * t, 350 + 600 * math.sin(math.pi * t)]

def coord(x):
    return fmt(x, 2)

# No station stands within 4 degrees of the middle of the Aegean Sea, where two sites lie.
HOLE = (24.5, 39.5)

def station_position():
    while True:
        lon, lat = geo.uniform(-6, 32), geo.uniform(37, 71)
        if math.hypot(lon - HOLE[0], lat - HOLE[1]) > 4:
            return lon, lat

stations = []
for k in range(1, 181):
    lon, lat = station_position()
    alt = geo.choice([geo.uniform(0, 300), geo.uniform(0, 1500)])
    tjan, tjul, pann = field(lon, lat)
    values = [tjan + alt * T_LAPSE / 100 + geo.gauss(0, 0.8), tjul + alt * T_LAPSE / 100 + geo.gauss(0, 0.5),
              max(0.0, pann + alt * P_LAPSE / 100 + geo.gauss(0, 30))]
    cells = [fmt(v) for v in values]
    if k in (23, 97):
        cells[2] = "-9999"  # no precipitation record at these two stations
    stations.append([f"ST{k:03d}", coord(lon), coord(lat), str(round(alt)), fmt(T_LAPSE), fmt(P_LAPSE)] + cells)
write_text(OUT / "climate_stations.csv", ["Station", "Lon", "Lat", "Alt", "TLapse", "PLapse", "Tjan", "Tjul", "Pann"],
           stations)

site_rows = []
for i, (name, _) in enumerate(sites, start=1):
    t = (i - 1) / 59
    lon = COLD[0] + (WARM[0] - COLD[0]) * t + geo.uniform(-2.5, 2.5)
    lat = COLD[1] + (WARM[1] - COLD[1]) * t + geo.uniform(-1.5, 1.5)
    if i in (17, 44):
        # no station within the search radius: no climate for these two
        lon, lat = HOLE[0] + geo.uniform(-0.5, 0.5), HOLE[1] + geo.uniform(-0.5, 0.5)
    site_rows.append([name, coord(lon), coord(lat), str(round(geo.uniform(0, 900))), fmt(T_LAPSE), fmt(P_LAPSE)])
write_text(OUT / "reference_site_coordinates.csv", ["Site", "Lon", "Lat", "Alt", "TLapse", "PLapse"], site_rows)
