"""The Dask example, run as its README says, on a two-worker cluster on
loopback: each station's output is what humidity-cli csv writes for it."""
import os
import subprocess
import sys

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "dask")


def test_each_station_as_humidity_cli_csv_writes_it(tmp_path):
    stations = os.path.join(EXAMPLE, "stations")
    subprocess.run([sys.executable, os.path.join(EXAMPLE, "process.py"), stations, str(tmp_path)], check=True,
                   timeout=120)
    names = sorted(os.listdir(stations))
    assert sorted(os.listdir(tmp_path)) == names
    for name in names:
        expected = subprocess.run([os.environ["HUMIDITY_CLI"], "csv", os.path.join(stations, name), "--dry", "dry_C",
                                   "--wet", "wet_C", "--pressure", "pressure_kPa", "--separator", "."],
                                  capture_output=True, check=True).stdout
        assert (tmp_path / name).read_bytes() == expected, name
