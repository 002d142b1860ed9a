"""Stations' psychrometer records, converted on a Dask cluster.

Each CSV file of the input folder is one task: a distributed cluster's
worker reads it, converts it with humidity.convert_csv (humidity-cli csv's
own code, in the worker's process) and writes the station's file to the
output folder, byte for byte what `humidity-cli csv FILE OPTIONS` writes for
it, whatever the file holds: its line endings (LF, CR LF or CR), blank
lines, a byte-order mark, quoted fields, another encoding. The options after
`--` are humidity-cli csv's, as its command line spells them; without them,
those of the sample stations/ folder (time, dry_C, wet_C, pressure_kPa):
--dry dry_C --wet wet_C --pressure pressure_kPa --separator .

Here the cluster is worker processes on this machine (loopback only), two
unless --workers says otherwise. On a real cluster, start `dask scheduler`
on one machine and `dask worker tcp://SCHEDULER:8786` on the others, each
with the humidity wheel installed, and run this script with `--scheduler
tcp://SCHEDULER:8786`: the code is the same, and the folders must be where
every worker can read and write them (a shared file system).

The script exits as humidity-cli would for the worst of the files: 0 when
every cell of every file is a result, 1 when any is not, 2 when a file
cannot be read on or the options are refused; each file's messages go to
standard error with its name.

Usage: python3 process.py [--scheduler ADDRESS | --workers N] INPUT_DIR OUTPUT_DIR [-- OPTIONS...]
"""
import argparse
import os
import sys

import humidity
from dask.distributed import Client, LocalCluster

STATIONS = ["--dry", "dry_C", "--wet", "wet_C", "--pressure", "pressure_kPa", "--separator", "."]


def convert(source, target, options):
    """One station's file, on a worker: read, converted, written; what the
    tool's run of it says, without its output, which stays on the worker."""
    with open(source, "rb") as given:
        conversion = humidity.convert_csv(given.read(), options, name=source)
    with open(target, "wb") as written:
        written.write(conversion.output)
    return conversion.status, conversion.messages


def convert_all(client, input_dir, output_dir, options):
    """Every CSV file of input_dir converted into output_dir by the
    cluster's workers, a task each; the worst exit status of them."""
    names = sorted(name for name in os.listdir(input_dir) if name.endswith(".csv"))
    os.makedirs(output_dir, exist_ok=True)
    tasks = client.map(convert, [os.path.join(input_dir, name) for name in names],
                       [os.path.join(output_dir, name) for name in names], options=options, pure=False)
    worst = 0
    for name, (status, messages) in zip(names, client.gather(tasks)):
        for line in messages.splitlines():
            print(f"{name}: {line}", file=sys.stderr)
        worst = max(worst, status)
    return worst


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    place = arguments.add_mutually_exclusive_group()
    place.add_argument("--scheduler", help="a running cluster's scheduler")
    place.add_argument("--workers", type=int, default=2, help="local worker processes (2 unless given)")
    arguments.add_argument("input")
    arguments.add_argument("output")
    arguments.add_argument("options", nargs="*", help="humidity-cli csv's options, after --")
    given = arguments.parse_args()
    options = given.options or STATIONS
    if given.scheduler:
        with Client(given.scheduler) as client:
            return convert_all(client, given.input, given.output, options)
    # A thread a worker: each conversion runs on its worker's thread alone.
    with LocalCluster(n_workers=given.workers, threads_per_worker=1, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        return convert_all(client, given.input, given.output, options)


if __name__ == "__main__":
    sys.exit(main())
