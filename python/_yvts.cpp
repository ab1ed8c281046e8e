// The extension module yvts._yvts: yvts::convert and yvts::glyph_chart on
// bytes, each giving (out, err, status) as bytes, bytes and int. The GIL is
// let go while the library runs, so Python threads convert in parallel;
// yvts/__init__.py gives the calls their Python form (str or bytes by the
// encodings the words choose, yvts.Error).
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <yvts/yvts.h>

#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

namespace {

py::tuple as_tuple(const yvts::Result& r) {
  return py::make_tuple(py::bytes(r.out), py::bytes(r.err), r.status);
}

// input is read in place: bytes cannot change, and the caller's reference
// keeps it alive while the GIL is let go.
py::tuple convert(const py::bytes& input, const std::vector<std::string>& words) {
  const std::string_view text = input;
  const std::vector<std::string_view> views(words.begin(), words.end());
  yvts::Result r;
  {
    py::gil_scoped_release released;
    r = yvts::convert(text, views);
  }
  return as_tuple(r);
}

py::tuple glyph_chart(const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  yvts::Result r;
  {
    py::gil_scoped_release released;
    r = yvts::glyph_chart(views);
  }
  return as_tuple(r);
}

}  // namespace

PYBIND11_MODULE(_yvts, m) {
  m.doc() = "yvts::convert and yvts::glyph_chart on bytes; see the package yvts.";
  m.attr("version") = YVTS_VERSION;
  m.def("convert", &convert, py::arg("input"), py::arg("words"),
        "Runs `yvts WORDS < input`: (out, err, status).");
  m.def("glyph_chart", &glyph_chart, py::arg("words"),
        "Runs `glyphchart WORDS`: (out, err, status).");
}
