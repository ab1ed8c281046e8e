// End-to-end runs of yvts and glyphchart on input that is not YV-Roman:
// every byte value, broken Shift-JIS and UTF-8, stray CR and NUL bytes,
// lines and letter runs at the length limit and past it, parameters at
// their limit, huge command lines, and standard output that cannot be
// written. Each case says what the user gets: converted output, or a
// message and status 1; never a crash or a hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "program_case.h"
#include "run_program.h"
#include "sjis.h"

namespace yv {
namespace {

using namespace std::string_literals;
using test::Case;
using test::case_name;
using test::from_sjis;
using test::repeat;
using test::run;
using test::sjis;

// U+FFFD, which -utf8 writes for bytes that are no UTF-8.
const std::string fffd = "\xEF\xBF\xBD";

bool is_letter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool is_sjis_lead(unsigned char b) { return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool uses_utf8(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "-utf8") != args.end();
}

// Whether text is well-formed UTF-8: every sequence complete and in its
// shortest form, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t c = lead, least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
      least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
      least = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
      least = 0x80;
    } else if (lead >= 0x80) {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = c << 6 | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Compares outputs that may be large: a difference is shown as its offset
// and the bytes around it, not as both outputs whole.
testing::AssertionResult same_bytes(std::string_view actual, std::string_view expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at < 40 ? 0 : at - 40;
  return testing::AssertionFailure()
         << "output of " << actual.size() << " bytes, " << expected.size()
         << " expected; the first difference is at byte " << at
         << "\n  actual:   " << testing::PrintToString(std::string(actual.substr(from, 80)))
         << "\n  expected: " << testing::PrintToString(std::string(expected.substr(from, 80)));
}

// The bytes yvts writes for glyph rows and ASCII given as UTF-8 text:
// Shift-JIS, or with -utf8 the text itself with "○" drawn as "〇".
std::string shown(std::string_view text, bool utf8) {
  if (!utf8) return sjis(text);
  const std::string_view circle = "○";
  std::string out(text);
  for (std::size_t at = 0; (at = out.find(circle, at)) != std::string::npos;)
    out.replace(at, circle.size(), "〇");
  return out;
}

// The output of a line of count glyphs that each draw on one row in four
// bytes ("フト" for "ka", "○ト" for "a"): fifteen to a band, each a block
// of five columns. tail stands after the last glyph on its band.
std::string one_row_bands(std::string_view glyph, int count, std::string_view tail = "",
                          bool utf8 = false) {
  const auto band = [glyph](int n) {
    return std::string(glyph) + repeat(" "s + std::string(glyph), n - 1);
  };
  std::string out = repeat(band(15) + "\n\n", count / 15);
  if (count % 15 != 0) {
    out += band(count % 15) + std::string(tail) + "\n\n";
  } else if (!tail.empty()) {
    out.insert(out.size() - 2, tail);
  } else {
    // The fifteenth glyph of a band writes it: the line end then finds the
    // band empty and ends the line with nothing on it.
    out += "\n";
  }
  return shown(out, utf8);
}

const char* const ka_band = "フト\n\n";
const char* const han_geul_band = "ニ\n○ト ユ\n Ｌ  己\n\n";

// Several runs of yvts at a time, for the tables that run it hundreds of
// times.
struct Yvts_run {
  std::vector<std::string> args;
  std::string in;
};

std::vector<test::Program_result> run_all(const std::vector<Yvts_run>& runs) {
  std::vector<test::Program_result> results(runs.size());
  std::atomic<std::size_t> next{0};
  std::mutex failure_lock;
  std::exception_ptr failure;
  auto work = [&] {
    for (std::size_t i; (i = next++) < runs.size();) {
      try {
        results[i] = run(YVTS, runs[i].args, runs[i].in);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure_lock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++w)
    workers.emplace_back(work);
  for (std::thread& t : workers) t.join();
  if (failure) std::rethrow_exception(failure);
  return results;
}

std::string byte_name(unsigned char b, bool utf8) {
  char name[32];
  std::snprintf(name, sizeof name, "byte 0x%02X%s", b, utf8 ? " with -utf8" : "");
  return name;
}

// What yvts writes for a line of the single byte b; none for a letter,
// which reads as a syllable or as text.
std::optional<std::string> byte_alone(unsigned char b, bool utf8) {
  if (is_letter(b)) return std::nullopt;
  switch (b) {
    case '\0':  // an empty line
    case ' ':
    case '\t':  // blanks at the end of a line are not written
    case '\r':  // the line ends in CR LF
    case '[':   // switches romanized reading off and is not shown
      return "\n";
    case '\n':
      return "\n\n";
  }
  if (utf8 && b >= 0x80) return fffd + "\n";
  // A lead byte at the end of a line too.
  return std::string(1, static_cast<char>(b)) + "\n";
}

// What yvts writes for "han<b>geul"; none for a letter, which changes how
// the word reads.
std::optional<std::string> byte_in_a_word(unsigned char b, bool utf8) {
  const auto glyphs = [utf8](std::string_view text) { return shown(text, utf8); };
  const auto text = [](unsigned char c) { return std::string(1, static_cast<char>(c)); };
  if (is_letter(b)) return std::nullopt;
  if (utf8 && b >= 0x80) return glyphs("ニ\n○ト ") + fffd + glyphs("ユ\n Ｌ   己\n\n");
  // The lead byte takes the "g" with it; "eul" is read.
  if (is_sjis_lead(b))
    return glyphs("ニ\n○ト ") + text(b) + "g" + glyphs("○\n Ｌ    一\n       己\n\n");
  switch (b) {
    case '\0':  // the text of the line ends at the NUL
      return glyphs("ニ\n○ト\n Ｌ\n\n");
    case '\n':
      return glyphs("ニ\n○ト\n Ｌ\n\nユ\n己\n\n");
    case ' ':  // two columns wide
      return glyphs("ニ\n○ト   ユ\n Ｌ    己\n\n");
    case '\t':  // to column 8, written as blanks
      return glyphs("ニ\n○ト    ユ\n Ｌ     己\n\n");
    case '-':  // the delim character after a syllable is dropped
      return glyphs(han_geul_band);
    case '*':  // "*g" is the escaped letter "k", shown as text
      return glyphs("ニ\n○ト k○\n Ｌ   一\n      己\n\n");
    case '[':  // romanized reading ends
      return glyphs("ニ\n○ト geul\n Ｌ\n\n");
  }
  // Any other byte ends the syllable and is shown as it is.
  return glyphs("ニ\n○ト ") + text(b) + glyphs("ユ\n Ｌ   己\n\n");
}

// What yvts writes for "\x83<b>ka". The lead byte takes the byte after it
// whatever that is, so a trail byte that Shift-JIS does not allow is never
// read on its own. With -utf8 the lead byte is a U+FFFD; none where a byte
// below 0x80 follows it, which then reads as anywhere else.
std::optional<std::string> byte_after_a_lead_byte(unsigned char b, bool utf8) {
  const std::string lead = "\x83";
  if (b == '\t') return (utf8 ? fffd : lead) + "       " + shown("フト\n\n", utf8);
  if (utf8) {
    if (b == '\0') return fffd + "\n";
    if (b >= 0x80) return fffd + fffd + "フト\n\n";
    return std::nullopt;
  }
  switch (b) {
    case '\0':  // the line ends with the lead byte
      return lead + "\n";
    case '\n':
      return lead + "\n" + sjis(ka_band);
  }
  return lead + static_cast<char>(b) + sjis("フト\n\n");
}

struct Byte_sweep {
  std::string name;
  std::string (*line)(unsigned char b);
  std::optional<std::string> (*out)(unsigned char b, bool utf8);
};

void PrintTo(const Byte_sweep& s, std::ostream* os) { *os << s.name; }

class EveryByte : public testing::TestWithParam<Byte_sweep> {};

// Every byte value, in the default mode and with -utf8.
TEST_P(EveryByte, Converts) {
  const Byte_sweep& sweep = GetParam();
  std::vector<Yvts_run> runs;
  for (bool utf8 : {false, true}) {
    for (int b = 0; b < 256; ++b)
      runs.push_back({utf8 ? std::vector<std::string>{"-utf8"} : std::vector<std::string>{},
                      sweep.line(static_cast<unsigned char>(b))});
  }
  const std::vector<test::Program_result> results = run_all(runs);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto b = static_cast<unsigned char>(i % 256);
    const bool utf8 = i >= 256;
    SCOPED_TRACE(byte_name(b, utf8));
    const test::Program_result& r = results[i];
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    if (const std::optional<std::string> out = sweep.out(b, utf8)) {
      EXPECT_EQ(r.out, *out) << (utf8 ? r.out : from_sjis(r.out));
    } else {
      ASSERT_FALSE(r.out.empty());
      EXPECT_EQ(r.out.back(), '\n');
    }
    if (utf8) {
      EXPECT_TRUE(is_valid_utf8(r.out)) << r.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    bad_input, EveryByte,
    testing::Values(
        Byte_sweep{"alone_on_a_line",
                   [](unsigned char b) { return std::string(1, static_cast<char>(b)) + "\n"; },
                   byte_alone},
        Byte_sweep{"inside_a_word",
                   [](unsigned char b) { return "han"s + static_cast<char>(b) + "geul\n"; },
                   byte_in_a_word},
        Byte_sweep{"after_a_lead_byte",
                   [](unsigned char b) { return "\x83"s + static_cast<char>(b) + "ka\n"; },
                   byte_after_a_lead_byte}),
    [](const testing::TestParamInfo<Byte_sweep>& info) { return info.param.name; });

class Yvts : public testing::TestWithParam<Case> {};

TEST_P(Yvts, Run) {
  const Case& c = GetParam();
  const test::Program_result r = run(YVTS, c.args, c.in);
  EXPECT_TRUE(same_bytes(r.out, c.out));
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.signal, 0);
  if (uses_utf8(c.args)) {
    EXPECT_TRUE(is_valid_utf8(r.out));
  }
}

std::vector<Case> shift_jis_cases() {
  return {
      {"lead_byte_at_the_end_of_the_input", {}, "ka\x83", sjis("フト ") + "\x83\n\n"},
      // 0x80 leads no code of CP932, but takes the byte after it as 0x81 does.
      {"x80_takes_the_next_byte_as_a_lead_byte_does",
       {},
       "ka\x80ka\n",
       sjis("フト ") + "\x80k" + sjis("○ト\n\n")},
      {"lead_byte_alone_at_the_end_of_the_input", {}, "\x83", "\x83\n"},
      {"lead_byte_before_cr_lf", {}, "ka\x83\r\nka\n", sjis("フト ") + "\x83\n\n" + sjis(ka_band)},
      {"utf8_cut_at_the_end_of_a_line",
       {"-utf8"},
       "ka\xE3\x81\nka\n",
       "フト " + fffd + "\n\nフト\n\n"},
      {"utf8_cut_at_the_end_of_the_input", {"-utf8"}, "ka\xE3\x81", "フト " + fffd + "\n\n"},
      {"utf8_lead_byte_before_a_line_feed", {"-utf8"}, "\xF0\nka\n", fffd + "\nフト\n\n"},
      {"utf8_cut_by_a_nul", {"-utf8"}, "\xE3\0\x81ka\n"s, fffd + "\n"},
  };
}

std::vector<Case> line_end_cases() {
  return {
      {"cr_lf_lines", {}, "ka\r\nhan-geul\r\n", sjis(ka_band) + sjis(han_geul_band)},
      {"cr_lf_lines_untranslated", {"-notrans"}, "ka\r\nka\n", "ka\nka\n"},
      {"cr_lf_lines_with_utf8", {"-utf8"}, "ka\r\n", "フト\n\n"},
      {"cr_lf_alone", {}, "\r\n\r\n", "\n\n"},
      {"lone_cr_inside_a_line", {}, "ka\rka\n", sjis("フト ") + "\r" + sjis("フト\n\n")},
      {"cr_at_the_start_of_a_line", {}, "ka\n\rka\n", sjis(ka_band) + "\r" + sjis("フト\n\n")},
      {"cr_at_the_end_of_the_input", {}, "ka\n\r", sjis(ka_band) + "\r\n"},
      {"only_one_cr_goes_with_the_line_feed", {}, "ka\r\r\n", sjis("フト ") + "\r\n\n"},
  };
}

std::vector<Case> nul_cases() {
  return {
      {"nul_first_is_an_empty_line", {}, "\0ka\nka\n"s, "\n" + sjis(ka_band)},
      {"nul_first_is_no_directive", {}, "\0//notrans\nka\n"s, "\n" + sjis(ka_band)},
      {"only_nul_bytes", {}, "\0\0\0\n"s, "\n"},
      {"nul_at_the_end_of_a_line", {}, "ka\0\nka\n"s, sjis(ka_band) + sjis(ka_band)},
      {"nul_at_the_end_of_the_input", {}, "ka\0"s, sjis(ka_band)},
      {"nul_in_an_untranslated_line", {"-notrans"}, "ab\0cd\nef\n"s, "ab\nef\n"},
      {"nul_in_a_passed_directive", {}, "//optthru\n//kw\0x\n"s, "//optthru\n//kw\n"},
      {"nul_ends_a_parameter", {}, "//yvoff #\0[\nka#ka[ka\n"s, sjis("フト ka[ka\n\n")},
      {"nul_with_utf8", {"-utf8"}, "\0\xFF\nka\0\xFF\n"s, "\nフト\n\n"},
  };
}

// Each long line comes after two converted lines, whose output stays whole.
std::vector<Case> line_length_cases() {
  const std::string before_in = "han-geul\nka\n";
  const std::string before = sjis(han_geul_band) + sjis(ka_band);
  const std::string too_long = "line #3 too long\n";
  return {
      {"line_of_7997_bytes",
       {},
       before_in + repeat("ka", 3998) + "\nka\n",
       before + one_row_bands("フト", 3998) + sjis(ka_band)},
      {"line_of_7998_bytes",
       {},
       before_in + repeat("ka", 3998) + "a\nka\n",
       before + one_row_bands("フト", 3998, " ○ト") + sjis(ka_band)},
      {"line_of_7999_bytes", {}, before_in + repeat("ka", 3999) + "\nka\n", before, too_long, 1},
      {"line_of_a_megabyte", {}, before_in + repeat("ka", 500000) + "\nka\n", before, too_long, 1},
      {"megabyte_without_a_line_feed", {}, before_in + repeat("x", 1 << 20), before, too_long, 1},
      {"last_line_of_7999_bytes", {}, before_in + repeat("x", 7999), before, too_long, 1},
      {"nul_first_in_a_line_of_7999_bytes",
       {},
       before_in + "\0"s + repeat("x", 7997) + "\nka\n",
       before,
       too_long,
       1},
      {"longest_shift_jis_line",
       {},
       before_in + repeat("\x83\x40", 3998) + "\x83\n",
       before + repeat("\x83\x40", 3998) + "\x83\n"},
      {"shift_jis_line_of_7999_bytes",
       {},
       before_in + repeat("\x83\x40", 3999) + "\n",
       before,
       too_long,
       1},
      {"directive_line_of_8000_bytes",
       {},
       before_in + "//optthru " + repeat("x", 7989) + "\n",
       before,
       too_long,
       1},
      // Each byte becomes three: the limit counts the bytes read.
      {"longest_line_of_bad_utf8",
       {"-utf8"},
       "ka\n" + repeat("\xFF", 7997) + "\n",
       "フト\n\n" + repeat(fffd, 7997) + "\n"},
      // UTF-8 lines may be any length.
      {"bad_utf8_line_of_7999_bytes",
       {"-utf8"},
       "ka\n" + repeat("\xFF", 7998) + "\n",
       "フト\n\n" + repeat(fffd, 7998) + "\n"},
      {"too_long_line_after_much_output",
       {},
       repeat("han-geul\n", 10000) + repeat("x", 7998) + "\n",
       repeat(sjis(han_geul_band), 10000),
       "line #10001 too long\n",
       1},
  };
}

// Runs of up to 7997 letters, the most a line holds.
std::vector<Case> letter_run_cases() {
  return {
      {"small_letters", {}, repeat("a", 7997) + "\n", one_row_bands("○ト", 7997)},
      {"small_letters_with_utf8",
       {"-utf8"},
       repeat("a", 7997) + "\n",
       one_row_bands("○ト", 7997, "", true)},
      // Every capital reads as the vowel a: the run reads throughout.
      {"capitals_that_read", {}, repeat("A", 7997) + "\n", one_row_bands("○ト", 7997)},
      {"capitals_that_do_not_read", {}, repeat("KA", 3998) + "A\n", repeat("KA", 3998) + "A\n"},
      {"capitals_with_capoff",
       {"-capoff"},
       repeat("KA", 3998) + "A\n",
       one_row_bands("フト", 3998, " ○ト")},
      {"capital_then_small", {}, repeat("Ka", 3998) + "K\n", one_row_bands("フト", 3998, " K")},
      {"two_capitals_then_small", {}, repeat("KAka", 1999) + "K\n", repeat("KAka", 1999) + "K\n"},
      // The costliest look-ahead: no syllable reads unless the next one
      // does, and the letter at the end reads as none, so the whole run
      // is text.
      {"ass_repeated_then_t", {}, repeat("ass", 2665) + "t\n", repeat("ass", 2665) + "t\n"},
      {"kang_repeated_then_k", {}, repeat("kang", 1999) + "k\n", repeat("kang", 1999) + "k\n"},
  };
}

std::string too_long(std::string_view line, std::string_view label, std::string_view text) {
  return "line #"s + std::string(line) + ", parameter too long: \"//" + std::string(label) + " " +
         std::string(text) + ".. \"\n";
}

// String parameters of 19 bytes are taken, of 20 are fatal; a Shift-JIS
// character counts two.
std::vector<Case> parameter_cases() {
  const std::string ascii19 = repeat("#", 19), ascii20 = repeat("#", 20);
  const std::string sjis19 = "#" + repeat(sjis("ヂ"), 9), sjis20 = repeat(sjis("ヂ"), 10);
  const std::string lead20 = ascii19 + "\x83";
  const std::string off_after_ka = sjis("フト ka\n\n"), on_before_ka = sjis("kaフト\n\n");
  return {
      {"yvoff_of_19_bytes", {"-yvoff=" + ascii19}, "ka" + ascii19 + "ka\n", off_after_ka},
      {"yvoff_of_20_bytes",
       {"-yvoff=" + ascii20},
       "ka\n",
       "",
       too_long("00000", "opt yvoff", ascii20),
       1},
      {"yvon_of_19_bytes_in_shift_jis", {"-yvon=" + sjis19}, "[ka" + sjis19 + "ka\n", on_before_ka},
      {"yvon_of_20_bytes_in_shift_jis",
       {"-yvon=" + sjis20},
       "ka\n",
       "",
       too_long("00000", "opt yvon", sjis20),
       1},
      {"ksoff_of_20_bytes_ending_in_a_lead_byte",
       {"-ksoff=" + lead20},
       "",
       "",
       too_long("00000", "opt ksoff", lead20),
       1},
      {"yvoff_directive_of_19_bytes",
       {},
       "han-geul\n//yvoff " + ascii19 + "\nka" + ascii19 + "ka\n",
       sjis(han_geul_band) + off_after_ka},
      {"yvoff_directive_of_19_bytes_before_cr_lf",
       {},
       "han-geul\r\n//yvoff " + ascii19 + "\r\nka" + ascii19 + "ka\r\n",
       sjis(han_geul_band) + off_after_ka},
      {"yvoff_directive_of_20_bytes",
       {},
       "han-geul\n//yvoff " + ascii20 + "\nka\n",
       sjis(han_geul_band),
       too_long("00002", "opt yvoff", ascii20),
       1},
      {"yvon_directive_of_19_bytes_in_shift_jis",
       {},
       "han-geul\n//yvon " + sjis19 + "\n[ka" + sjis19 + "ka\n",
       sjis(han_geul_band) + on_before_ka},
      {"yvon_directive_of_20_bytes_in_shift_jis",
       {},
       "han-geul\n//yvon " + sjis20 + "\nka\n",
       sjis(han_geul_band),
       too_long("00002", "opt yvon", sjis20),
       1},
  };
}

// One command-line word far longer than any input line.
std::vector<Case> long_word_cases() {
  return {
      {"vowels", {repeat("a", 100000)}, "", one_row_bands("○ト", 100000)},
      // Twice the longest input line.
      {"capitals", {repeat("A", 16000)}, "", one_row_bands("○ト", 16000)},
      {"ass_repeated_then_t", {repeat("ass", 33333) + "t"}, "", repeat("ass", 33333) + "t\n"},
      {"kang_repeated_then_k", {repeat("kang", 25000) + "k"}, "", repeat("kang", 25000) + "k\n"},
      {"shift_jis", {repeat("\x83\x40", 50000)}, "", repeat("\x83\x40", 50000) + "\n"},
      {"bad_utf8", {"-utf8", repeat("\xFF", 100000)}, "", repeat(fffd, 100000) + "\n"},
  };
}

// The words join into one line of 300000 bytes.
TEST(bad_input, HundredThousandWords) {
  const std::vector<std::string> words(100000, "ka");
  const test::Program_result r = run(YVTS, words, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.err, "");
  // Every word is drawn, and the bands hold only glyphs and blanks, each
  // row within the band's 79 bytes.
  const std::string ka = sjis("フト");
  std::size_t drawn = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string_view row(r.out.data() + start, end - start);
    EXPECT_LE(row.size(), 79u);
    for (std::size_t at = 0; at < row.size();) {
      if (row.substr(at, ka.size()) == ka) {
        ++drawn;
        at += ka.size();
      } else {
        ASSERT_EQ(row[at], ' ') << "row " << testing::PrintToString(std::string(row));
        ++at;
      }
    }
  }
  EXPECT_EQ(start, r.out.size()) << "the output ends inside a row";
  EXPECT_EQ(drawn, words.size());
}

TEST(bad_input, EveryByteAsAWord) {
  std::vector<std::string> words;
  std::string joined;
  for (int b = 1; b < 256; ++b) {
    words.emplace_back(1, static_cast<char>(b));
    // A word that is only "-" is an empty option word.
    if (b == '-') continue;
    joined += (joined.empty() ? "" : " ") + words.back();
  }
  for (const char* mode : {"-trans", "-utf8"}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> args = words;
    args.push_back(mode);
    const test::Program_result r = run(YVTS, args, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(r.out.empty());
    if (uses_utf8(args)) {
      EXPECT_TRUE(is_valid_utf8(r.out));
    }
  }
  // Untranslated, the joined words are written as they are.
  words.push_back("-notrans");
  const test::Program_result r = run(YVTS, words, "");
  EXPECT_EQ(r.out, joined + "\n");
  EXPECT_EQ(r.status, 0);
}

// Where romanized reading is off every byte is written as it is, a blank
// taking two columns; untranslated lines are written unchanged. With -utf8
// each byte from 0x80 up is a U+FFFD.
std::vector<Case> passthrough_cases() {
  std::string every;  // all but the line feed
  for (int b = 1; b < 256; ++b)
    if (b != '\n') every += static_cast<char>(b);
  // "]" would switch romanized reading back on.
  std::string off = every;
  off.erase(off.find(']'), 1);
  const auto shown_as_text = [](std::string_view bytes, bool blanks_doubled, bool utf8) {
    std::string out;
    for (char c : bytes) {
      if (utf8 && static_cast<unsigned char>(c) >= 0x80) {
        out += fffd;
      } else {
        out += c == ' ' && blanks_doubled ? "  " : std::string(1, c);
      }
    }
    return out + "\n";
  };
  return {
      {"every_byte_where_reading_is_off", {}, "[" + off + "\n", shown_as_text(off, true, false)},
      {"every_byte_where_reading_is_off_with_utf8",
       {"-utf8"},
       "[" + off + "\n",
       shown_as_text(off, true, true)},
      {"every_byte_untranslated", {"-notrans"}, every + "\n", shown_as_text(every, false, false)},
      {"every_byte_untranslated_with_utf8",
       {"-notrans", "-utf8"},
       every + "\n",
       shown_as_text(every, false, true)},
  };
}

// Each group's cases, named after the group.
std::vector<Case> all_cases() {
  std::pair<const char*, std::vector<Case>> groups[] = {
      {"shift_jis_and_utf8", shift_jis_cases()},
      {"line_ends", line_end_cases()},
      {"nul", nul_cases()},
      {"line_length", line_length_cases()},
      {"letter_run", letter_run_cases()},
      {"parameter", parameter_cases()},
      {"long_word", long_word_cases()},
      {"passthrough", passthrough_cases()},
  };
  std::vector<Case> all;
  for (auto& [group, cases] : groups) {
    for (Case& c : cases) {
      c.name = group + "_"s + c.name;
      all.push_back(std::move(c));
    }
  }
  return all;
}
INSTANTIATE_TEST_SUITE_P(bad_input, Yvts, testing::ValuesIn(all_cases()), case_name);

// The -debug5 trace of short costly lines: every read of the reader, the
// nested look-ahead reads included, as yvsyllable("<rest of the line>").
struct Trace_case {
  std::string name;
  std::string line;                      // without its line feed
  std::string out;                       // what standard output gets
  std::vector<std::size_t> first_reads;  // where the first reads begin
  std::size_t reads;                     // how many reads there are
};

void PrintTo(const Trace_case& c, std::ostream* os) { *os << c.name; }

class Debug5 : public testing::TestWithParam<Trace_case> {};

TEST_P(Debug5, TracesEveryRead) {
  const Trace_case& c = GetParam();
  const test::Program_result r = run(YVTS, {"-debug5"}, c.line + "\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.out, c.out) << from_sjis(r.out);
  // Where each read begins, from the rest of the line it shows.
  std::vector<std::size_t> reads;
  const std::string_view open = "yvsyllable(\"", close = "\")";
  for (std::size_t at = 0; at < r.err.size();) {
    ASSERT_EQ(r.err.compare(at, open.size(), open), 0) << "at byte " << at << " of the trace";
    const std::size_t text = at + open.size();
    const std::size_t end = r.err.find(close, text);
    ASSERT_NE(end, std::string::npos);
    const std::string_view rest(r.err.data() + text, end - text);
    ASSERT_LE(rest.size(), c.line.size());
    const std::size_t start = c.line.size() - rest.size();
    ASSERT_EQ(rest, std::string_view(c.line).substr(start)) << "no rest of the line";
    reads.push_back(start);
    at = end + close.size();
  }
  ASSERT_GE(reads.size(), c.first_reads.size());
  EXPECT_EQ(std::vector<std::size_t>(reads.begin(), reads.begin() + c.first_reads.size()),
            c.first_reads);
  EXPECT_EQ(reads.size(), c.reads);
}

std::vector<Trace_case> trace_cases() {
  return {
      // Each a reads the rest of the run ahead of it: 30 + 29 + ... + 1
      // reads.
      {"vowels",
       repeat("a", 30),
       one_row_bands("○ト", 30),
       {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
        16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 1,  2},
       465},
      // Wherever two capitals begin, the run is checked by reading it to
      // its end, then one syllable is read: 10 + 9 + ... + 2 reads for the
      // checks, 10 for the syllables.
      {"capitals",
       repeat("A", 10),
       one_row_bands("○ト", 10),
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2},
       64},
      // Nothing reads, and every read from an "ss" on reads the next "ss"
      // twice: after its vowel, and after its final "s" (through "sa"):
      // 3 * 2^10 - 2 reads.
      {"ass_repeated_then_t",
       repeat("ass", 10) + "t",
       repeat("ass", 10) + "t\n",
       {0, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 29, 30, 26, 28, 29, 30, 27},
       3 * 1024 - 2},
      // Three reads for each kang, one for the k at the end.
      {"kang_repeated_then_k",
       repeat("kang", 10) + "k",
       repeat("kang", 10) + "k\n",
       {0, 2, 3, 4, 6, 7, 8, 10, 11, 12},
       31},
  };
}
INSTANTIATE_TEST_SUITE_P(bad_input, Debug5, testing::ValuesIn(trace_cases()),
                         [](const testing::TestParamInfo<Trace_case>& info) {
                           return info.param.name;
                         });

// A run whose standard output cannot be written.
struct Write_case {
  std::string name;
  std::string program;  // "yvts" or "glyphchart"
  std::vector<std::string> args;
  std::string in;
  std::string err;     // what standard error gets before the write error
  bool writes = true;  // false when nothing goes to standard output
};

void PrintTo(const Write_case& c, std::ostream* os) { *os << c.name; }

std::string program_path(const Write_case& c) { return c.program == "yvts" ? YVTS : GLYPHCHART; }

std::string write_error(const Write_case& c, int error) {
  return c.program + ": write error: " + std::strerror(error) + "\n";
}

class WriteFailure : public testing::TestWithParam<Write_case> {};

TEST_P(WriteFailure, FullDevice) {
  const Write_case& c = GetParam();
  const test::Program_result r = run(program_path(c), c.args, c.in, "/dev/full");
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.err, c.err + (c.writes ? write_error(c, ENOSPC) : ""));
  EXPECT_EQ(r.status, c.writes ? 1 : 0);
}

// SIGPIPE ends the program as it ends any filter; when it survives the
// write, it reports the error.
TEST_P(WriteFailure, ClosedPipe) {
  const Write_case& c = GetParam();
  const test::Program_result r = run(program_path(c), c.args, c.in, test::Closed_pipe{});
  if (r.signal != 0) {
    EXPECT_EQ(r.signal, SIGPIPE);
    EXPECT_TRUE(c.writes);
    EXPECT_EQ(r.err, c.err);
  } else {
    EXPECT_EQ(r.err, c.err + (c.writes ? write_error(c, EPIPE) : ""));
    EXPECT_EQ(r.status, c.writes ? 1 : 0);
  }
}

TEST_P(WriteFailure, ClosedPipeWithSigpipeIgnored) {
  const Write_case& c = GetParam();
  const test::Program_result r =
      run(program_path(c), c.args, c.in, test::Closed_pipe{.sigpipe_ignored = true});
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.err, c.err + (c.writes ? write_error(c, EPIPE) : ""));
  EXPECT_EQ(r.status, c.writes ? 1 : 0);
}

std::vector<Write_case> write_cases() {
  return {
      {"one_line", "yvts", {}, "han-geul\n", ""},
      {"many_lines", "yvts", {}, repeat("han-geul\n", 20000), ""},
      {"text_words", "yvts", {"han-geul"}, "", ""},
      {"utf8", "yvts", {"-utf8"}, "\xFFka\n", ""},
      {"after_the_echo", "yvts", {"-debug2"}, "han-geul\n", "<han><keul>\n"},
      {"after_a_too_long_line",
       "yvts",
       {},
       "ka\n" + repeat("x", 8000) + "\n",
       "line #2 too long\n"},
      {"help", "yvts", {"--help"}, "", ""},
      {"version", "yvts", {"--version"}, "", ""},
      {"silent", "yvts", {"-silent", "-debug2"}, "han-geul\n", "<han><keul>\n", false},
      {"chart", "glyphchart", {}, "", ""},
      {"chart_in_utf8", "glyphchart", {"-utf8", "-width=1000"}, "", ""},
      {"chart_help", "glyphchart", {"--help"}, "", ""},
      {"chart_version", "glyphchart", {"--version"}, "", ""},
  };
}
INSTANTIATE_TEST_SUITE_P(bad_input, WriteFailure, testing::ValuesIn(write_cases()),
                         [](const testing::TestParamInfo<Write_case>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace yv
