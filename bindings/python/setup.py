"""The native part of the humidity package: _humidity.cpp linked with the
static libhumidity that the project's CMake build makes (scripts/build-python
builds it first and names its folder in HUMIDITY_LIBRARY_DIR)."""
import os

import pybind11
from setuptools import Extension, setup

root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
library_dir = os.environ.get("HUMIDITY_LIBRARY_DIR", os.path.join(root, "build", "library", "library"))

setup(ext_modules=[Extension(
    "humidity._humidity",
    sources=["_humidity.cpp"],
    include_dirs=[pybind11.get_include(), os.path.join(root, "library", "include")],
    extra_objects=[os.path.join(library_dir, "libhumidity.a")],
    extra_compile_args=["-std=c++20", "-O2", "-fvisibility=hidden"],
    extra_link_args=["-pthread"],
    language="c++",
)])
