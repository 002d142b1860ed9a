"""Stations' psychrometer records, converted on a Dask cluster.

Each CSV file of stations/ (time, dry_C, wet_C, pressure_kPa) is one
partition; a distributed cluster's workers add the calculator's five results
to each with the humidity module, reading the temperatures' and pressures'
texts exactly as the calculator's window reads them, and one file per station
is written, byte for byte what `humidity-cli csv` writes for it.

Here the cluster is two worker processes on this machine (loopback only). On
a real cluster, start `dask scheduler` on one machine and `dask worker
tcp://SCHEDULER:8786` on the others, each with the humidity wheel installed,
and run this script with `--scheduler tcp://SCHEDULER:8786`: the code is the
same, and the files must be where every worker can read them (a shared file
system or object store URL).

Usage: python3 process.py [--scheduler ADDRESS] INPUT_DIR OUTPUT_DIR
"""
import argparse
import os

import dask.dataframe as dd
import humidity
from dask.distributed import Client, LocalCluster

RESULTS = ("E_dry", "E_wet", "depression", "e", "U")
COLUMNS = ("E_dry_kPa", "E_wet_kPa", "depression_C", "e_kPa", "U_percent")


def with_results(partition):
    """One station's readings with the five results appended, as texts."""
    out = partition.copy()
    for quantity, column in zip(RESULTS, COLUMNS):
        values, statuses = humidity.from_texts(quantity, list(partition["dry_C"]), list(partition["wet_C"]),
                                               pressure=list(partition["pressure_kPa"]), problems="status")
        texts = humidity.window_text(values)
        out[column] = [str(text) if status == 0 else humidity.status_text(status)
                       for text, status in zip(texts, statuses)]
    return out


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--scheduler", help="a running cluster's scheduler; without it, two local workers")
    arguments.add_argument("input")
    arguments.add_argument("output")
    options = arguments.parse_args()
    files = sorted(f for f in os.listdir(options.input) if f.endswith(".csv"))
    if options.scheduler:
        client = Client(options.scheduler)
    else:
        client = Client(LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1", dashboard_address=None))
    with client:
        # Texts throughout: a reading is what its file says, not a float's
        # rounding of it; a whole file is one partition.
        readings = dd.read_csv([os.path.join(options.input, f) for f in files], dtype=str, keep_default_na=False,
                               blocksize=None)
        meta = readings._meta.assign(**{column: "" for column in COLUMNS})
        converted = readings.map_partitions(with_results, meta=meta)
        os.makedirs(options.output, exist_ok=True)
        converted.to_csv(os.path.join(options.output, "*.csv"), index=False, lineterminator="\n",
                         name_function=lambda i: files[i][: -len(".csv")])


if __name__ == "__main__":
    main()
