#include "converter/converter.h"

#include "converter/pieces.h"
#include "data/catalogue.h"
#include "encoding/cp932.h"
#include "encoding/utf8.h"
#include "latin/text_spans.h"

namespace yv {

namespace {

// emit for a syllable whose catalogue index (or -1) is known already.
void emit_syllable(Converter& c, std::string_view spelling, int index, bool drawable) {
  const Settings& s = c.settings;
  if (s.debug2) {
    c.err.write(drawable && index >= 0 ? "<" : index == -1 ? "<#" : "<*");
    c.err.write(spelling);
    c.err.put('>');
  }
  if (c.text_as_read != nullptr) note_syllable_as_read(c, spelling, index, drawable);
  if (s.output_switch) place_syllable(c.band, spelling, index, drawable);
}

}  // namespace

Converter::Converter(Sink& out, Sink& errors) : err(errors), band(out), reader(settings, errors) {}

void convert_line(Converter& c, const char* text, std::size_t n, bool translate) {
  if (!translate) {
    emit(c, std::string_view(text, n), Piece::unconverted);
    emit(c, "\n", Piece::unconverted);
    return;
  }
  c.line_started = false;
  // Directive lines may change how bands are laid out; between lines the
  // band is empty.
  if (c.band.wrap != c.settings.wrap || c.band.align != c.settings.align)
    band_set_layout(c.band, c.band.width, c.settings.wrap, c.settings.align);
  if (latin_on(c.settings)) {
    find_text_spans(std::string_view(text, n), !c.settings.utf8_in, c.text_spans);
  } else {
    c.text_spans.clear();
  }
  if (c.fast.enabled && Fast_path::takes(c.settings)) {
    c.fast.convert_line(c, text, n);
    // The line end as emit hands it over with the output on and no echo.
    band_flush(c.band, true);
    return;
  }
  convert_from(c, text, n, 0);
  emit(c, "\n", Piece::text);
}

std::string_view as_output(Converter& c, std::string_view text) {
  const Settings& s = c.settings;
  if (s.utf8_in == s.utf8) return text;
  c.recoded.clear();
  if (s.utf8_in) {
    append_utf8_as_sjis(c.recoded, text);
  } else {
    append_sjis_as_utf8(c.recoded, text);
  }
  return c.recoded;
}

void end_input(Converter& c) {
  if (c.settings.output_switch) band_flush(c.band, false);
}

void note_syllable_as_read(Converter& c, std::string_view spelling, int index, bool drawable) {
  // As place_syllable draws it: a catalogue syllable, or in UTF-8 any
  // syllable the spelling names. (A catalogue syllable's spelling is its
  // romanization, whose jamo the spelling gives.)
  Jamo jamo{};
  if (drawable && (index >= 0 || c.settings.utf8) && parse_roman(spelling, jamo)) {
    append_utf8(*c.text_as_read, hangul_code_point(jamo));
  } else {
    c.text_as_read->append(as_output(c, spelling));
  }
}

void emit(Converter& c, std::string_view text, Piece kind) {
  const Settings& s = c.settings;
  if (c.text_as_read != nullptr && kind != Piece::syllable && kind != Piece::escaped)
    c.text_as_read->append(as_output(c, text));
  if (s.output_switch && kind == Piece::unconverted) {
    band_put(c.band, Piece::unconverted, c.unconverted_as_read ? text : as_output(c, text));
    return;
  }
  if (kind == Piece::text || kind == Piece::unconverted) {
    if (s.debug2) c.err.write(text);
    if (s.output_switch) band_put(c.band, Piece::text, as_output(c, text));
    return;
  }
  emit_syllable(c, text, find_syllable(text), kind == Piece::syllable);
}

void emit_read(Converter& c, std::string_view text, Piece kind, int index) {
  if (kind != Piece::syllable || index != composed_index) {
    emit(c, text, kind);
    return;
  }
  // Echoed as any syllable outside the catalogue is.
  if (c.settings.debug2) {
    c.err.write("<#");
    c.err.write(text);
    c.err.put('>');
  }
  if (c.settings.output_switch) place_syllable(c.band, text, index, true);
}

}  // namespace yv
