"""The module's stubs, checked by mypy --strict as a user's code is: the
README's Python as printed, a typed session over pandas, xarray and pint
(run too, to show the types are what comes), and calls the stubs refuse.

Debian has no pandas-stubs: pandas' own annotations are given to mypy as
sources (through MYPYPATH, their errors silenced), so that a Series is a
Series to it and not Any."""
import os
import re
import subprocess
import sys

import pandas
import pytest

import humidity

HERE = os.path.dirname(os.path.abspath(__file__))
README = os.path.join(HERE, "..", "..", "README.md")


def mypy(tmp_path, *files):
    sources = tmp_path / "sources"
    sources.mkdir(exist_ok=True)
    if not (sources / "pandas").exists():
        (sources / "pandas").symlink_to(os.path.dirname(pandas.__file__))
    config = tmp_path / "mypy.ini"
    config.write_text("[mypy]\nstrict = True\n[mypy-pandas.*]\nignore_errors = True\nfollow_imports = silent\n")
    try:
        run = subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(config), "--cache-dir",
                              str(tmp_path / "cache"), "--no-error-summary", "--show-error-codes", *map(str, files)],
                             capture_output=True, env={**os.environ, "MYPYPATH": str(sources)}, timeout=600,
                             cwd=tmp_path)
    except subprocess.TimeoutExpired:
        pytest.fail(f"mypy gave no answer on {', '.join(map(os.path.basename, map(str, files)))} within 600 s",
                    pytrace=False)
    return run.returncode, run.stdout.decode() + run.stderr.decode()


def readme_python(tmp_path):
    """The README's Python, as printed."""
    with open(README, encoding="utf-8") as readme:
        blocks = re.findall(r"```python\n(.*?)```", readme.read(), re.S)
    assert blocks, "the README shows no Python"
    paths = []
    for i, block in enumerate(blocks):
        path = tmp_path / f"readme_{i}.py"
        path.write_text(block)
        paths.append(path)
    return paths


def test_the_readme_and_a_typed_session_check_and_run(tmp_path):
    session = os.path.join(HERE, "typing", "typed_session.py")
    # The stubs themselves too: mypy says nothing of an installed package's.
    stubs = tmp_path / "humidity_stubs.pyi"
    stubs.write_text(open(os.path.join(os.path.dirname(humidity.__file__), "__init__.pyi")).read())
    status, output = mypy(tmp_path, session, stubs, *readme_python(tmp_path))
    assert status == 0, output
    run = subprocess.run([sys.executable, session], capture_output=True, timeout=120)
    assert run.returncode == 0, run.stderr.decode()


def test_calls_the_stubs_refuse(tmp_path):
    wrong = os.path.join(HERE, "typing", "wrong_calls.py")
    with open(wrong) as calls:
        marked = {i for i, line in enumerate(calls, start=1) if line.rstrip().endswith("# error")}
    status, output = mypy(tmp_path, wrong)
    assert status == 1, output
    reported = {int(line.split(":")[1]) for line in output.splitlines() if ": error:" in line}
    assert reported == marked, output
