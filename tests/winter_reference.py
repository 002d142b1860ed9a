#!/usr/bin/env python3
"""humidity-cli's winter cells against mpmath: the saturation vapour pressure
over ice (and over water), the vapour pressure an ice bulb gives, and every
moisture quantity, each evaluated independently at 40 significant digits
from the same inputs.

The readings are generated with a fixed seed: ice bulbs from -45 to 0 °C,
wet bulbs from -30 to 45 °C, each with its own coefficient and pressure.
Each quantity is computed from e and P as the tool wrote them (15
significant digits), so the comparison measures the quantity's own
evaluation; the saturation vapour pressures from the temperatures typed.

Bounds, relative: 1e-14 for the saturation vapour pressures, 1e-14 of the
psychrometer equation's larger term for e, 1e-12 for U, U_ice, the mixing
ratio, the specific and the absolute humidity; the dew and frost points
within 1e-12 °C. A cell holds a message exactly where the quantity has no
value (e not positive, P not above e, the frost point above the triple
point, T above 0 °C for U_ice).

Usage: tests/winter_reference.py HUMIDITY_CLI [READINGS_PER_SURFACE]
(needs python3-mpmath). Prints the largest error of each column.
"""
import random
import subprocess
import sys

import mpmath as mp

from goff_gratch_mpmath import inverse, log10_over_ice, log10_over_water, saturation
import goff_gratch_mpmath as gg

mp.mp.dps = 40
D = mp.mpf
KELVIN = D(gg.KELVIN)
ICE = [D(x) for x in gg.ICE]
EPSILON, WATER_MOLAR_MASS, GAS_CONSTANT = D(gg.EPSILON), D(gg.WATER_MOLAR_MASS), D(gg.GAS_CONSTANT)
QUANTITIES = "frost_point,mixing_ratio,specific_humidity,absolute_humidity,U_ice"
COLUMNS = ["E_dry", "E_wet", "depression", "e", "U", "dew_point", "frost_point", "mixing_ratio",
           "specific_humidity", "absolute_humidity", "U_ice"]


def readings(rng, count, ice):
    rows = []
    for _ in range(count):
        if ice:
            t = rng.randint(-4500, 0) / 100
            tw = t - rng.randint(0, 300) / 100
            a = "0.584" if rng.random() < 0.5 else f"{rng.uniform(0.4, 0.8):.3f}"
        else:
            t = rng.randint(-300, 450) / 10
            tw = t - rng.randint(0, 120) / 10
            a = "0.662" if rng.random() < 0.5 else f"{rng.uniform(0.4, 1.2):.4f}"
        p = f"{rng.uniform(50, 105):.2f}" if rng.random() < 0.95 else f"{rng.uniform(0, 1):.3f}"
        rows.append((f"{t:.2f}", f"{tw:.2f}", a, p))
    return rows


class Comparison:
    def __init__(self):
        self.worst = {column: 0.0 for column in COLUMNS}
        self.failures = []

    def check(self, row, column, got, expected, bound, scale=None):
        error = abs(D(got) - expected) / (abs(expected) if scale is None else scale)
        self.worst[column] = max(self.worst[column], float(error))
        if error > bound:
            self.failures.append(f"{'|'.join(row)}: {column} {got}, mpmath {mp.nstr(expected, 20)}")

    def message(self, row, column, got, expected_message):
        if is_number(got) == expected_message:
            self.failures.append(f"{'|'.join(row)}: {column} {got!r}, expected "
                                 f"{'a message' if expected_message else 'a number'}")


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def compare(cli, rows, ice, comparison):
    surface = "ice" if ice else "water"
    text = "".join("\t".join(row) + "\n" for row in rows)
    try:
        result = subprocess.run(cli + ["batch", "--dew-point", "--quantities", QUANTITIES, "--wet-bulb", surface,
                                       "--separator", "."], input=text.encode(), capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        sys.exit(f"humidity-cli batch on {len(rows)} readings over {surface} gave no answer within 120 s")
    if result.returncode not in (0, 1):
        sys.exit(f"humidity-cli failed with status {result.returncode}: {result.stderr.decode()}")
    lines = result.stdout.decode().split("\n")[:-1]
    assert len(lines) == len(rows), (len(lines), len(rows))
    wet_curve = log10_over_ice if ice else log10_over_water
    for row, line in zip(rows, lines):
        cells = dict(zip(COLUMNS, line.split("\t")))
        t, tw, a, p = (D(float(x)) for x in row)  # the doubles the tool reads
        E_dry, E_wet = saturation(log10_over_water, t), saturation(wet_curve, tw)
        comparison.check(row, "E_dry", cells["E_dry"], E_dry, D("1e-14"))
        comparison.check(row, "E_wet", cells["E_wet"], E_wet, D("1e-14"))
        drop = a * p * (t - tw) / 1000
        comparison.check(row, "e", cells["e"], E_wet - drop, D("1e-14"), scale=max(E_wet, abs(drop)))
        e = D(cells["e"])
        comparison.check(row, "U", cells["U"], e / E_dry * 100, D("1e-12"))
        positive = e > 0
        for column in COLUMNS[5:]:
            if not positive:
                comparison.message(row, column, cells[column], True)
        if not positive:
            continue
        comparison.check(row, "dew_point", cells["dew_point"],
                         inverse(log10_over_water, e, cells["dew_point"]), D("1e-12"), scale=1)
        triple = mp.power(10, ICE[3])
        if abs(e / triple - 1) > D("1e-12"):
            comparison.message(row, "frost_point", cells["frost_point"], e > triple)
            if e < triple:
                comparison.check(row, "frost_point", cells["frost_point"],
                                 inverse(log10_over_ice, e, cells["frost_point"]), D("1e-12"), scale=1)
        comparison.message(row, "mixing_ratio", cells["mixing_ratio"], not p > e)
        comparison.message(row, "specific_humidity", cells["specific_humidity"], not p > e)
        if p > e:
            comparison.check(row, "mixing_ratio", cells["mixing_ratio"], 1000 * EPSILON * e / (p - e), D("1e-12"))
            comparison.check(row, "specific_humidity", cells["specific_humidity"],
                             1000 * EPSILON * e / (p - (1 - EPSILON) * e), D("1e-12"))
        comparison.check(row, "absolute_humidity", cells["absolute_humidity"],
                         1000 * WATER_MOLAR_MASS * e / (GAS_CONSTANT * (t + KELVIN)), D("1e-12"))
        comparison.message(row, "U_ice", cells["U_ice"], t > 0)
        if t <= 0:
            comparison.check(row, "U_ice", cells["U_ice"], e / saturation(log10_over_ice, t) * 100, D("1e-12"))


def main():
    cli = sys.argv[1].split()
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    rng = random.Random(20270114)
    comparison = Comparison()
    for ice in (True, False):
        compare(cli, readings(rng, count, ice), ice, comparison)
    for column, worst in comparison.worst.items():
        print(f"{column:18} largest error {worst:.2e}")
    if comparison.failures:
        print(f"{len(comparison.failures)} cells differ from mpmath beyond their bounds:")
        print("\n".join(comparison.failures[:20]))
        sys.exit(1)
    print(f"every cell of {2 * count} readings within its bound of mpmath")


if __name__ == "__main__":
    main()
