"""The humidity module against humidity-cli batch, whose texts are the
window's, and as a Python caller uses it: scalars, lists, broadcast arrays,
pandas Series, problems as statuses in the window's words.

HUMIDITY_CLI names the program to compare with."""
import os
import random
import subprocess

import numpy as np
import pandas as pd
import pytest

import humidity

CLI = os.environ["HUMIDITY_CLI"]
QUANTITIES = "dew_point,frost_point,mixing_ratio,specific_humidity,absolute_humidity,U_ice,enthalpy,specific_volume"


def answer(arguments, what, seconds, **options):
    """The finished run; one past its deadline is killed and fails the test,
    naming what did not come."""
    try:
        return subprocess.run(arguments, capture_output=True, check=False, timeout=seconds, **options)
    except subprocess.TimeoutExpired:
        pytest.fail(f"{what} gave no answer within {seconds} s", pytrace=False)


def batch(rows, wet_bulb="water"):
    text = "".join("\t".join(row) + "\n" for row in rows)
    out = answer([CLI, "batch", "--separator", ".", "--wet-bulb", wet_bulb, "--quantities", QUANTITIES],
                 f"humidity-cli batch on {len(rows)} readings over {wet_bulb}", 60, input=text.encode()).stdout.decode()
    return [line.split("\t") for line in out.splitlines()]


def shown(values, statuses):
    texts = humidity.window_text(values)
    return [str(text) if status == 0 else humidity.status_text(status) for text, status in zip(texts, statuses)]


def readings():
    generator = random.Random(20261215)
    rows = []
    for _ in range(3000):  # to 0.1 °C
        t = round(generator.uniform(-30, 45), 1)
        rows.append((f"{t:.1f}", f"{round(t - generator.uniform(0, 12), 1):.1f}", "0.662",
                     f"{generator.uniform(60, 105):.1f}"))
    for _ in range(3000):  # of random precision
        t = generator.uniform(-60, 60)
        rows.append((f"{t:.{generator.randint(0, 6)}f}", f"{t - generator.uniform(-1, 15):.{generator.randint(0, 6)}f}",
                     f"{generator.uniform(0.3, 1.3):.{generator.randint(0, 4)}f}",
                     f"{generator.uniform(30, 110):.{generator.randint(0, 3)}f}"))
    return rows


@pytest.mark.parametrize("wet_bulb", ["water", "ice"])
def test_every_quantity_is_the_windows_value(wet_bulb):
    rows = readings()
    cells = batch(rows, wet_bulb)
    dry, wet, coefficient, pressure = (np.array([float(row[i]) for row in rows]) for i in range(4))
    by_reading = {
        "E_dry": 0, "E_wet": 1, "depression": 2, "e": 3, "U": 4, "dew_point": 5, "frost_point": 6,
        "mixing_ratio": 7, "specific_humidity": 8, "absolute_humidity": 9, "U_ice": 10, "enthalpy": 11, "specific_volume": 12,
    }
    # The functions of a reading, from floats...
    functions = {"e": humidity.vapour_pressure, "U": humidity.relative_humidity}
    for name, function in functions.items():
        values, statuses = function(dry, wet, coefficient, pressure, wet_bulb=wet_bulb, problems="status")
        assert shown(values, statuses) == [row[by_reading[name]] for row in cells], name
    records, codes = humidity.results(dry, wet, coefficient, pressure, wet_bulb=wet_bulb, problems="status")
    for i, column in enumerate(("E_dry_kPa", "E_wet_kPa", "depression_C", "e_kPa", "U_percent")):
        assert shown(records[column], codes[column]) == [row[i] for row in cells], column
    # ...and every quantity from the texts themselves.
    for name, column in by_reading.items():
        values, statuses = humidity.from_texts(name, *zip(*rows), wet_bulb=wet_bulb, problems="status")
        assert shown(values, statuses) == [row[column] for row in cells], name


def test_quantities_of_the_vapour_pressure_are_the_readings():
    rows = readings()
    cells = batch(rows)
    dry, wet, coefficient, pressure = (np.array([float(row[i]) for row in rows]) for i in range(4))
    e = humidity.vapour_pressure(dry, wet, coefficient, pressure)
    of_e = {
        5: humidity.dew_point(e, problems="status"),
        6: humidity.frost_point(e, problems="status"),
        7: humidity.mixing_ratio(e, pressure, problems="status"),
        8: humidity.specific_humidity(e, pressure, problems="status"),
        9: humidity.absolute_humidity(e, dry, problems="status"),
        10: humidity.relative_humidity_over_ice(e, dry, problems="status"),
    }
    reached = ~np.isnan(e)  # where e has a value the quantity is the reading's
    for column, (values, statuses) in of_e.items():
        got = shown(values, statuses)
        assert [g for g, r in zip(got, reached) if r] == [row[column] for row, r in zip(cells, reached) if r], column
    assert humidity.saturation_vapour_pressure(22) == humidity.results(22, 16)["E_dry_kPa"]
    assert humidity.saturation_vapour_pressure(-5, over="ice") == humidity.vapour_pressure(-5, -5, 0.5, wet_bulb="ice")


def test_a_float_stands_for_its_shortest_text():
    assert humidity.relative_humidity(22.1, 16.3) == humidity.from_texts("U", "22.1", "16.3")
    assert humidity.window_text(humidity.relative_humidity(22, 16)) == "53.7278390443056"
    assert humidity.window_text(humidity.relative_humidity(22, 16), separator=",") == "53,7278390443056"


def test_shapes_lists_broadcasting_and_series():
    assert isinstance(humidity.relative_humidity(22, 16), float)
    listed = humidity.relative_humidity([22, 23], [16, 17])
    assert listed.shape == (2,)
    grid = humidity.relative_humidity(np.array([[20.0], [25.0]]), np.array([14.0, 15.0, 16.0]), 0.662, [[99], [101]])
    assert grid.shape == (2, 3)
    assert grid[1, 2] == humidity.relative_humidity(25, 16, 0.662, 101)
    series = pd.Series([22.0, 5.0, float("nan")], index=["a", "b", "c"], name="dry")
    result, statuses = humidity.relative_humidity(series, 16, problems="status")
    assert list(result.index) == ["a", "b", "c"] and result.name == "dry"
    assert np.isnan(result["c"]) and statuses["c"] == humidity.Status.DRY_BULB_NOT_A_NUMBER
    with pytest.raises(ValueError):
        humidity.relative_humidity([22, 23, 24], [16, 17])


def test_problems_are_nan_statuses_or_errors_in_the_windows_words():
    value, status = humidity.relative_humidity(22, float("inf"), problems="status")
    assert np.isnan(value) and status == humidity.Status.WET_BULB_NOT_A_NUMBER
    assert humidity.status_text(status) == "请您输入将输入的湿球温度改为浮点数"
    assert np.isnan(humidity.dew_point(-1.0))
    with pytest.raises(humidity.HumidityError, match="水汽压不为正，没有露点") as raised:
        humidity.dew_point([1.0, -1.0], problems="raise")
    assert raised.value.index == (1,)
    assert humidity.from_texts("E_dry", "1e309", "16", problems="status")[1] == humidity.Status.OVERFLOW
    assert humidity.status_text(humidity.Status.OVERFLOW) == "Floating point overflow."
    with pytest.raises(ValueError, match="wet_bulb"):
        humidity.relative_humidity(22, 16, wet_bulb="snow")



def cli_lines(*arguments):
    out = answer([CLI, *arguments, "--separator", "."], f"humidity-cli {' '.join(arguments)}", 30).stdout.decode()
    return dict(line.split("：", 1) for line in out.splitlines())


def test_how_far_to_trust_a_reading_as_humidity_cli_says():
    readings = [(22, 16), (5, 3), (30.2, 25.1), (-5, -6)]
    for dry, wet in readings:
        lines = cli_lines(str(dry), str(wet), "--uncertainty", "dry=0.1,wet=0.1,coefficient=0.005,pressure=0.2",
                          "--quantities", "enthalpy,specific_volume")
        for quantity, label in (("U", "相对湿度"), ("enthalpy", "焓（kJ/kg）"), ("specific_volume", "比容（m³/kg）")):
            expanded = humidity.expanded_uncertainty(quantity, dry, wet, uncertainty={
                "dry": 0.1, "wet": 0.1, "coefficient": 0.005, "pressure": 0.2})
            # The tool writes it to two significant digits.
            assert lines[label].split(" ± ")[1] == humidity.window_text(float(f"{expanded:.1e}")), (dry, wet, quantity)
        u = humidity.relative_humidity(dry, wet)
        assert cli_lines("wet-bulb", str(dry), repr(u))["湿球温度"] == humidity.window_text(
            humidity.expected_wet_bulb(dry, u))
    by_resolution = humidity.expanded_uncertainty("e", 22, 16, resolution={"wet": 0.1})
    assert by_resolution == humidity.expanded_uncertainty("e", 22, 16, uncertainty={"wet": 0.1 / 12 ** 0.5})
    assert np.isnan(humidity.expanded_uncertainty("dew_point", 0, -10, uncertainty={"dry": 0.1}))
    assert abs(humidity.standard_atmosphere_pressure(np.array([0.0, 1000.0]))[1] - 89.875) < 0.001
    assert humidity.window_text(humidity.psychrometer_coefficient("assmann", 16.3)) == "0.6630478416"
    _, status = humidity.psychrometer_coefficient("natural", -5, over="ice", problems="status")
    assert status == humidity.Status.ICE_BULB_COEFFICIENT_MISSING
