"""The Dask example, run as its README says, on a two-worker cluster on
loopback: each station's output is what humidity-cli csv writes for it."""
import contextlib
import os
import signal
import subprocess
import sys

import pytest

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "dask")


def test_each_station_as_humidity_cli_csv_writes_it(tmp_path):
    stations = os.path.join(EXAMPLE, "stations")
    # The cluster's scheduler and workers are the script's children: in a
    # session of their own they all end with it, whether it finishes, fails
    # or runs past its deadline.
    with subprocess.Popen([sys.executable, os.path.join(EXAMPLE, "process.py"), stations, str(tmp_path)],
                          start_new_session=True) as example:
        try:
            example.wait(timeout=120)
        except subprocess.TimeoutExpired:
            pytest.fail("the Dask example on two local workers did not finish within 120 s", pytrace=False)
        finally:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(example.pid, signal.SIGKILL)
    if example.returncode != 0:
        raise subprocess.CalledProcessError(example.returncode, example.args)
    names = sorted(os.listdir(stations))
    assert sorted(os.listdir(tmp_path)) == names
    for name in names:
        try:
            expected = subprocess.run([os.environ["HUMIDITY_CLI"], "csv", os.path.join(stations, name), "--dry", "dry_C",
                                       "--wet", "wet_C", "--pressure", "pressure_kPa", "--separator", "."],
                                      capture_output=True, check=True, timeout=60).stdout
        except subprocess.TimeoutExpired:
            pytest.fail(f"humidity-cli csv on {name} gave no answer within 60 s", pytrace=False)
        assert (tmp_path / name).read_bytes() == expected, name
