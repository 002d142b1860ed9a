"""A session as a notebook runs it: a station's log in a DataFrame (gaps in
time and in readings, a DatetimeIndex, float32 columns, the pressure in hPa
as a pint Quantity) gives every quantity with its uncertainty, and each
cell is what humidity-cli csv writes for the same log saved as CSV."""
import csv
import io

import numpy as np
import pandas as pd
import pint

import humidity
from test_humidity import CLI, QUANTITIES, answer

UNCERTAINTY = {"dry": 0.1, "wet": 0.1, "pressure": 0.5}  # the pressure's in hPa, as the log's


def station_log():
    generator = np.random.default_rng(20270103)
    times = pd.date_range("2027-01-03 00:00", periods=600, freq="10min")
    times = times.delete(np.r_[40:52, 300:303])  # the logger was down
    dry = np.round(generator.uniform(-25, 35, times.size), 1)
    wet = np.round(dry - generator.uniform(-0.3, 9, times.size), 1)
    log = pd.DataFrame({"dry": dry.astype(np.float32), "wet": wet.astype(np.float32),
                        "pressure": np.round(generator.uniform(950, 1040, times.size), 1)}, index=times)
    log.index.name = "time"
    log.iloc[[5, 77, 78], log.columns.get_loc("wet")] = np.nan  # a dry wick, unread
    log.iloc[[120], log.columns.get_loc("dry")] = np.nan
    return log


def test_a_station_log_as_humidity_cli_writes_it(tmp_path):
    log = station_log()
    ureg = pint.UnitRegistry()
    pressure = ureg.Quantity(log["pressure"].to_numpy(), "hPa")
    quantities = QUANTITIES.split(",")
    table, statuses = humidity.results(log["dry"], log["wet"], pressure=pressure, quantities=quantities,
                                       uncertainty=UNCERTAINTY, problems="status")
    texts = humidity.cells(log["dry"], log["wet"], pressure=pressure, quantities=quantities, uncertainty=UNCERTAINTY)
    assert table.index.equals(log.index) and texts.index.equals(log.index)

    # The same log as a spreadsheet would save it: float32s as their own
    # shortest texts, the gaps empty.
    path = tmp_path / "station.csv"
    with open(path, "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["time", "dry", "wet", "pressure"])
        for time, row in log.iterrows():
            writer.writerow([time.isoformat(), *("" if np.isnan(v) else str(v) for v in (
                np.float32(row.dry), np.float32(row.wet))), repr(row.pressure)])
    run = answer([CLI, "csv", str(path), "--dry", "dry", "--wet", "wet", "--pressure", "pressure", "--pressure-unit",
                  "hPa", "--uncertainty", "dry=0.1,wet=0.1,pressure=0.5", "--quantities", QUANTITIES, "--separator",
                  "."], "humidity-cli csv on the station's log", 60)
    rows = list(csv.reader(io.StringIO(run.stdout.decode())))
    names = rows[0][4:]
    assert list(table.columns) == names and list(texts.columns) == names
    written = [row[4:] for row in rows[1:]]
    assert len(written) == len(log)
    # Cell by cell, each as the tool writes it...
    for i, (time, cells) in enumerate(zip(log.index, written)):
        assert list(texts.iloc[i]) == cells, time
    # ...and the numbers are the ones its texts are written from.
    results = len(names) // 2
    for column, name in enumerate(names):
        values, codes = table[name].to_numpy(), statuses[name].to_numpy()
        for value, code, cells in zip(values, codes, written):
            cell = cells[column]
            if code != humidity.Status.RESULT:
                assert np.isnan(value) and cell == humidity.status_text(code), name
            elif np.isnan(value):
                assert cell == "", name
            elif column < results:
                assert humidity.window_text(value) == cell, name
            else:
                assert humidity.window_text(float(f"{value:.1e}")) == cell, name
    # The gaps are the tool's messages for those fields.
    assert statuses.loc[log.index[5], "U_percent"] == humidity.Status.WET_BULB_NOT_A_NUMBER
    assert statuses.loc[log.index[120], "E_dry_kPa"] == humidity.Status.DRY_BULB_NOT_A_NUMBER
    # And a quantity's own call gives the same, its unit with it: a Series
    # (which pint does not wrap) in its attrs, a Quantity of the arrays.
    u = humidity.relative_humidity(log["dry"], log["wet"], pressure=pressure)
    assert u.attrs["units"] == "percent" and u.index.equals(log.index)
    np.testing.assert_array_equal(u.to_numpy(), table["U_percent"].to_numpy())
    e = humidity.vapour_pressure(log["dry"].to_numpy(), log["wet"].to_numpy(), pressure=pressure)
    assert e.units == ureg.kPa
    np.testing.assert_array_equal(e.magnitude, table["e_kPa"].to_numpy())
