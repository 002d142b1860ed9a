#!/usr/bin/env python3
"""Every small CSV input against Python's csv module.

Enumerates every text of up to LENGTH symbols over the grammar's alphabet
(a digit, the delimiter, a quote, LF, CR and a byte that is not UTF-8) as the
rows after a plain and after a quoted header, with and without a final line
ending, and as the end of the header's own line, and runs each through humidity-cli csv's conversion from a file, a
pipe, a pipe written a byte at a time and fed a byte at a time (the runner
checks the four agree). Each outcome is judged against Python's reading of
the same input and the tool's rules:

- a bare CR ends a record, as in Python's csv;
- rows of empty fields are kept as they are;
- empty fields past the header's are kept after the results;
- a row of another length keeps its fields, gets empty result cells and a
  message naming its line;
- an open quote at the end, or bytes that are not UTF-8, stop the run with
  status 2 after every record before the one they are in, the message last;
- a header without the columns named stops the run with status 2 and a
  message that lists the header's names.

A sample of SAMPLE inputs also goes through the real program from a file, a
pipe and `dd bs=1`. Usage: csv_edges.py RUNNER HUMIDITY_CLI [LENGTH [SAMPLE]]
"""

import csv
import itertools
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ALPHABET = [b"1", b",", b'"', b"\n", b"\r", b"\xff"]
HEADERS = [b"t,tw", b'"t","tw"']
RESULT_NAMES = ["E_dry_kPa", "E_wet_kPa", "depression_C", "e_kPa", "U_percent"]
PREFIX = "humidity-cli: "
LINE = re.compile(r"[^\r\n]*(?:\r\n|\r|\n)|[^\r\n]+$")
NUMBER = re.compile(r"-?[0-9.]+(?:E[-+]?[0-9]+)?$")


def inputs(length):
    seen = set()
    for header in HEADERS:
        for n in range(length + 1):
            for symbols in itertools.product(ALPHABET, repeat=n):
                for text in (header + b"".join(symbols), header + b"\n" + b"".join(symbols),
                             header + b"\n" + b"".join(symbols) + b"\n"):
                    if text not in seen:
                        seen.add(text)
                        yield text


def records(text):
    """Python's records of text, each with the line it starts on."""
    reader = csv.reader(LINE.findall(text))
    found, line = [], 1
    for record in reader:
        found.append((record, line))
        line = reader.line_num + 1
    return found


def line_endings(text):
    return len(re.findall(r"\r\n|\r|\n", text))


def complete_records(text):
    """The records text ends, and whether the last one is cut off by its end
    (a quote still open, or no line ending yet)."""
    found = records(text)
    with_more = records(text + "Z")
    cut = not (len(with_more) == len(found) + 1 and with_more[-1][0] == ["Z"])
    return (found[:-1] if cut and found else found), cut


def quote_open_at_end(text):
    return records(text + "\nZ")[-1][0] != ["Z"]


def quoted_name(name):
    escapes = {"\n": "\\n", "\r": "\\r", "\t": "\\t"}
    return '"' + "".join(escapes.get(c, c) for c in name) + '"'


def expected(data, cells):
    """status, records written and messages, as the tool's rules give them."""
    bad = data.find(b"\xff")
    text = (data if bad < 0 else data[:bad]).decode("ascii")
    fatal = None
    if bad >= 0:
        taken, _ = complete_records(text)
        fatal = f"standard input: line {line_endings(text) + 1}: not UTF-8 text; name its encoding, as in --encoding GB18030"
    elif quote_open_at_end(text):
        taken = records(text)
        last, start = taken.pop()
        # The open field is the record's last; its text after the opening
        # quote is the field with each quote doubled.
        tail = len(last[-1]) + last[-1].count('"')
        quote = len(text) - tail - 1
        fatal = f"standard input: the quote opened on line {line_endings(text[:quote]) + 1} is not closed at the end of the input"
    else:
        taken = records(text)
    if not taken:
        return 2, [], [fatal or "standard input has no header row"]
    (header, _), rows = taken[0], taken[1:]
    missing = [name for name in ("t", "tw") if name not in header]
    if missing:
        message = f"no column {', '.join(map(quoted_name, missing))} in standard input; "
        if all(name.strip(" ") == "" for name in header):
            message += "its header row, line 1, is blank; lines before the header are kept with --skip-lines N"
        else:
            message += "its columns are: " + " ".join(map(quoted_name, header))
        return 2, [], [message]
    written = [header + RESULT_NAMES]
    messages = []
    status = 0
    for fields, line in rows:
        if all(field == "" for field in fields):
            written.append(fields)
            continue
        used = len(fields)
        while used > len(header) and fields[used - 1] == "":
            used -= 1
        if used != len(header):
            written.append(fields + [""] * len(RESULT_NAMES))
            messages.append(f"line {line}: expected {len(header)} fields, found {len(fields)}")
            status = 1
            continue
        results = cells[(fields[header.index("t")], fields[header.index("tw")])]
        written.append(fields[:used] + results + fields[used:])
        if not all(NUMBER.match(cell) for cell in results):
            status = 1
    if fatal:
        messages.append(fatal)
        status = 2
    return status, written, messages


def batch_cells(cli, pairs):
    """Each pair's five cells as humidity-cli batch gives them; a text batch
    cannot carry (a line break) is not a number either, as "x" is not."""
    def carried(text):
        return "x" if re.search(r"[\t\r\n]", text) else text
    lines = "".join(f"{carried(t)}\t{carried(tw)}\t0.662\t100\n" for t, tw in pairs)
    try:
        out = subprocess.run([cli, "batch", "--separator", "."], input=lines.encode(), capture_output=True,
                             timeout=120).stdout
    except subprocess.TimeoutExpired:
        sys.exit(f"humidity-cli batch on {len(pairs)} readings gave no answer within 120 s")
    rows = out.decode().split("\n")[: len(pairs)]
    return {pair: row.split("\t") for pair, row in zip(pairs, rows)}


def read_outcomes(path, count):
    data = Path(path).read_bytes()
    at, outcomes = 0, []
    for _ in range(count):
        status = data[at]
        at += 1
        parts = []
        for _ in range(2):
            (length,) = struct.unpack_from("<I", data, at)
            parts.append(data[at + 4 : at + 4 + length])
            at += 4 + length
        outcomes.append((status, *parts))
    return outcomes


def parsed(output):
    return [record for record, _ in records(output.decode())]


def message_lines(messages):
    lines = messages.decode().splitlines()
    if not all(line.startswith(PREFIX) for line in lines):
        return lines
    return [line[len(PREFIX):] for line in lines]


def main():
    runner, cli = sys.argv[1], sys.argv[2]
    length = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    sample_size = int(sys.argv[4]) if len(sys.argv) > 4 else 150
    cases = list(inputs(length))
    with tempfile.TemporaryDirectory() as folder:
        case_file, outcome_file = Path(folder) / "cases", Path(folder) / "outcomes"
        case_file.write_bytes(b"".join(struct.pack("<I", len(c)) + c for c in cases))
        # Some 3,000 inputs a second on a fast machine; ten milliseconds each
        # leaves room for a slow one under load, or a sanitized runner.
        deadline = 60 + len(cases) // 100
        try:
            agree = subprocess.run([runner, str(case_file), str(outcome_file)], timeout=deadline).returncode == 0
        except subprocess.TimeoutExpired:
            sys.exit(f"csv_edges_runner on {len(cases)} inputs gave no answer within {deadline} s")
        outcomes = read_outcomes(outcome_file, len(cases))

        pairs = set()
        for data in cases:
            text = data.split(b"\xff")[0].decode("ascii")
            found = records(text)
            if found and "t" in found[0][0] and "tw" in found[0][0]:
                t, tw = found[0][0].index("t"), found[0][0].index("tw")
                for fields, _ in found[1:]:
                    if len(fields) > max(t, tw):
                        pairs.add((fields[t], fields[tw]))
        pairs = sorted(pairs)
        cells = batch_cells(cli, pairs)

        failures = 0
        for data, (status, output, messages) in zip(cases, outcomes):
            want_status, want_records, want_messages = expected(data, cells)
            got = (status, parsed(output), message_lines(messages))
            if got != (want_status, want_records, want_messages):
                failures += 1
                if failures <= 15:
                    print(f"{data!r}:\n  got      {got}\n  expected {(want_status, want_records, want_messages)}")

        # The real program, on a sample, from a file, a pipe and dd bs=1.
        sample = cases[:: max(1, len(cases) // sample_size)]
        program_differs = 0
        for data in sample:
            path = Path(folder) / "input.csv"
            path.write_bytes(data)
            runs = []
            for feed in (f"exec <{path};", f"cat {path} |", f"dd if={path} bs=1 status=none |"):
                # The deadline is on the program itself: the shell and the
                # feed end once it has.
                run = subprocess.run(f"{feed} timeout --foreground --kill-after=10 60 {cli} csv --dry t --wet tw --separator .",
                                     shell=True, capture_output=True)
                if run.returncode in (124, 137):
                    sys.exit(f"humidity-cli csv fed by `{feed}` from {data!r} gave no answer within 60 s")
                runs.append((run.returncode, run.stdout, run.stderr))
            index = cases.index(data)
            if any(run != outcomes[index] for run in runs):
                program_differs += 1
                print(f"{data!r}: the program gives {runs}, the runner {outcomes[index]}")

    print(f"{len(cases)} inputs of up to {length} symbols after the header, {len(pairs)} distinct readings; "
          f"{failures} differ from Python's csv and the rules, {program_differs} of {len(sample)} differ "
          f"through the program; the four ways of reading {'agree' if agree else 'DISAGREE'}")
    return 1 if failures or program_differs or not agree else 0


if __name__ == "__main__":
    sys.exit(main())
