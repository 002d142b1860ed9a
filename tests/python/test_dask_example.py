"""The Dask example, run as its README says, on local workers on loopback:
each station's output is what humidity-cli csv writes for it, whatever the
file's line endings, blank lines and byte-order mark."""
import contextlib
import os
import signal
import subprocess
import sys

import pytest

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "dask")
STATIONS = ["--dry", "dry_C", "--wet", "wet_C", "--pressure", "pressure_kPa", "--separator", "."]


def run_example(*arguments):
    """The example's run; its scheduler and workers are its children, in a
    session of their own, so they all end with it, whether it finishes,
    fails or runs past its deadline."""
    with subprocess.Popen([sys.executable, os.path.join(EXAMPLE, "process.py"), *map(str, arguments)],
                          start_new_session=True, stderr=subprocess.PIPE) as example:
        try:
            _, errors = example.communicate(timeout=120)
        except subprocess.TimeoutExpired:
            pytest.fail("the Dask example on local workers did not finish within 120 s", pytrace=False)
        finally:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(example.pid, signal.SIGKILL)
    return example.returncode, errors.decode()


def tool(path, options):
    try:
        return subprocess.run([os.environ["HUMIDITY_CLI"], "csv", str(path), *options], capture_output=True,
                              timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail(f"humidity-cli csv on {os.path.basename(path)} gave no answer within 60 s", pytrace=False)


def test_each_station_as_humidity_cli_csv_writes_it(tmp_path):
    stations = os.path.join(EXAMPLE, "stations")
    status, errors = run_example(stations, tmp_path)
    assert status == 0, errors
    names = sorted(os.listdir(stations))
    assert sorted(os.listdir(tmp_path)) == names
    for name in names:
        expected = tool(os.path.join(stations, name), STATIONS)
        assert expected.returncode == 0
        assert (tmp_path / name).read_bytes() == expected.stdout, name


# Files as loggers and spreadsheets write them.
FILES = {
    "crlf.csv": b"time,dry_C,wet_C,pressure_kPa\r\n1,22.1,16.3,1013.2\r\n2,5,3,998\r\n",
    "blank-lines.csv": b"time,dry_C,wet_C,pressure_kPa\n\n1,22.1,16.3,1013.2\n\n\n2,-5,-6,1001\n",
    "byte-order-mark.csv": b"\xef\xbb\xbftime,dry_C,wet_C,pressure_kPa\r\n1,22.1,16.3,1013.2\r\n",
    "macintosh.csv": b"time,dry_C,wet_C,pressure_kPa\r1,22.1,16.3,1013.2\r2,30,31,1010",
    "quoted.csv": b'time,dry_C,wet_C,pressure_kPa,note\n1,22.1,16.3,1013.2,"wick, new"\n2,x,3,990,\n',
}


def test_files_of_every_kind_and_the_tools_options(tmp_path):
    given, written = tmp_path / "in", tmp_path / "out"
    given.mkdir()
    for name, data in FILES.items():
        (given / name).write_bytes(data)
    options = ["--dry", "dry_C", "--wet", "wet_C", "--pressure", "pressure_kPa", "--pressure-unit", "hPa",
               "--check", "--quantities", "dew_point,U_ice", "--uncertainty", "dry=0.1", "--separator", "."]
    status, errors = run_example("--workers", 3, given, written, "--", *options)
    assert status == 1, errors  # the x is no number, as the tool says
    for name in FILES:
        expected = tool(given / name, options)
        assert (written / name).read_bytes() == expected.stdout, name
    # A file that cannot be read on is the tool's status 2, with its message.
    (given / "broken.csv").write_bytes(b"time,dry_C,wet_C,pressure_kPa\n1,\"22.1,16,1000\n")
    status, errors = run_example(given, written, "--", *options)
    assert status == 2 and "broken.csv: " in errors, errors
