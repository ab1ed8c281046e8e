"""Builds the extension yvts._yvts over the C++ library.

The library is built by CMake, from the project's own CMakeLists.txt (the
one list of its sources, with the flags and the generated data of each
part), with position-independent code, into the build's temporary folder;
the extension links the archive it makes. The version is the public
header's, as for CMake.
"""

import os
import re
import shlex
import subprocess
from pathlib import Path

from pybind11.setup_helpers import Pybind11Extension, build_ext
from setuptools import setup

root = Path(__file__).resolve().parent


def header_version():
    header = (root / "include/yvts/yvts.h").read_text(encoding="utf-8")
    return re.search(r'^#define YVTS_VERSION "([0-9]+\.[0-9]+\.[0-9]+)"', header, re.M).group(1)


class build_ext_with_library(build_ext):
    def build_extensions(self):
        library_build = Path(self.build_temp).resolve() / "library"
        cmake = os.environ.get("CMAKE", "cmake")
        # The compiler that links the extension builds the library too, so
        # that its objects (with GCC's link-time form beside the machine
        # code) link.
        compiler = shlex.split(" ".join(self.compiler.compiler_cxx))[0]
        subprocess.run(
            [cmake, "-S", str(root), "-B", str(library_build), "-DCMAKE_BUILD_TYPE=Release",
             f"-DCMAKE_CXX_COMPILER={compiler}", "-DCMAKE_POSITION_INDEPENDENT_CODE=ON",
             "-DYVTS_TESTS=OFF", "-DYVTS_INSTALL=OFF"],
            check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(
            [cmake, "--build", str(library_build), "--target", "yvts_library", "--parallel", jobs],
            check=True)
        for extension in self.extensions:
            extension.extra_objects.append(str(library_build / "libyvts.a"))
        super().build_extensions()


setup(
    version=header_version(),
    packages=["yvts"],
    package_dir={"": "python"},
    package_data={"yvts": ["__init__.pyi", "py.typed"]},
    ext_modules=[
        Pybind11Extension("yvts._yvts", ["python/_yvts.cpp"], include_dirs=[str(root / "include")],
                          cxx_std=20, extra_compile_args=["-Wall", "-Wextra", "-Wpedantic"]),
    ],
    cmdclass={"build_ext": build_ext_with_library},
    options={"build": {"build_base": "build/python"}},
    zip_safe=False,
)
