// Throughput of the text conversions and of the UTF-8 width, each beside a
// reference measured in the same run: CP932 to UTF-8 and back against the
// C library's iconv on the same text, and utf8_columns (which looks for
// emoji sequences) against the same count a code point at a time. The
// texts are 1 MiB, generated with a fixed seed: Japanese (kana and kanji
// with ASCII words and blanks), Korean (Hangul with ASCII), and text with
// an emoji sequence every few words.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/cp932.h"
#include "encoding/utf8.h"

namespace {

constexpr std::size_t text_bytes = 1 << 20;

struct Script {
  char32_t first;
  char32_t last;
};

// Words of random characters from the scripts (only those CP932 has, where
// cp932_only) between ASCII words, and now and then one of the extras.
std::string text_of(std::vector<Script> scripts, bool cp932_only,
                    std::vector<std::string_view> extras = {}) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> length(1, 6);
  std::uniform_int_distribution<int> kind(0, 9);
  std::string text;
  while (text.size() < text_bytes) {
    const int k = kind(random);
    if (!extras.empty() && k == 0) {
      text += extras[static_cast<std::size_t>(length(random)) % extras.size()];
    } else if (k < 3) {
      text.append(static_cast<std::size_t>(length(random)), static_cast<char>('a' + k));
    } else {
      const Script script = scripts[static_cast<std::size_t>(k) % scripts.size()];
      std::uniform_int_distribution<char32_t> pick(script.first, script.last);
      for (int n = length(random); n > 0; --n) {
        char32_t c = pick(random);
        char bytes[2];
        while (cp932_only && yv::unicode_to_cp932(c, bytes) == 0) c = pick(random);
        yv::append_utf8(text, c);
      }
    }
    text += k == 9 ? '\n' : ' ';
  }
  return text;
}

// Kana and the CJK block: the characters of most Japanese text.
const std::string& japanese() {
  static const std::string text = text_of({{0x3041, 0x30F6}, {0x4E00, 0x9FA0}}, true);
  return text;
}

const std::string& japanese_sjis() {
  static const std::string text = [] {
    std::string out;
    yv::append_utf8_as_sjis(out, japanese());
    return out;
  }();
  return text;
}

const std::string& korean() {
  static const std::string text = text_of({{0xAC00, 0xD7A3}}, false);
  return text;
}

const std::string& with_emoji() {
  static const std::string text =
      text_of({{0xAC00, 0xD7A3}}, false,
              {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F1F0\U0001F1F7",
               "\U0001F44B\U0001F3FD", "\u2764\uFE0F", "\U0001F600"});
  return text;
}

std::string iconv_all(iconv_t cd, const std::string& in) {
  std::string out(in.size() * 2, '\0');
  char* in_ptr = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  out.resize(out.size() - out_left);
  return out;
}

void run_iconv(benchmark::State& state, const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("no such iconv conversion");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(iconv_all(cd, in));
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

void cp932_utf8_to_sjis(benchmark::State& state) {
  const std::string& in = japanese();
  std::string out;
  for (auto _ : state) {
    out.clear();
    yv::append_utf8_as_sjis(out, in);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(cp932_utf8_to_sjis);

void iconv_utf8_to_cp932(benchmark::State& state) {
  run_iconv(state, "CP932", "UTF-8", japanese());
}
BENCHMARK(iconv_utf8_to_cp932);

void cp932_sjis_to_utf8(benchmark::State& state) {
  const std::string& in = japanese_sjis();
  std::string out;
  for (auto _ : state) {
    out.clear();
    yv::append_sjis_as_utf8(out, in);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(cp932_sjis_to_utf8);

void iconv_cp932_to_utf8(benchmark::State& state) {
  run_iconv(state, "UTF-8", "CP932", japanese_sjis());
}
BENCHMARK(iconv_cp932_to_utf8);

// The columns as they were counted before emoji sequences: each code point.
int columns_per_code_point(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++n;
      ++i;
      continue;
    }
    const std::size_t len = std::min(yv::utf8_length(lead), text.size() - i);
    n += yv::char_columns(yv::decode_utf8(text.data() + i));
    i += len;
  }
  return n;
}

// Line by line, as the band measures text.
template <int (*columns)(std::string_view)>
void measure_lines(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    int total = 0;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t end = std::min(text.find('\n', i), text.size());
      total += columns(std::string_view(text).substr(i, end - i));
      i = end + 1;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void utf8_columns_korean(benchmark::State& s) { measure_lines<yv::utf8_columns>(s, korean()); }
void per_code_point_korean(benchmark::State& s) {
  measure_lines<columns_per_code_point>(s, korean());
}
void utf8_columns_japanese(benchmark::State& s) { measure_lines<yv::utf8_columns>(s, japanese()); }
void per_code_point_japanese(benchmark::State& s) {
  measure_lines<columns_per_code_point>(s, japanese());
}
void utf8_columns_emoji(benchmark::State& s) { measure_lines<yv::utf8_columns>(s, with_emoji()); }
void per_code_point_emoji(benchmark::State& s) {
  measure_lines<columns_per_code_point>(s, with_emoji());
}
BENCHMARK(utf8_columns_korean);
BENCHMARK(per_code_point_korean);
BENCHMARK(utf8_columns_japanese);
BENCHMARK(per_code_point_japanese);
BENCHMARK(utf8_columns_emoji);
BENCHMARK(per_code_point_emoji);

}  // namespace
