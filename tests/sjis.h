// Test helper: Shift-JIS bytes of a UTF-8 literal, so that expected glyph
// rows can be written as readable text. Converts with the C library's
// iconv; a text that has no Shift-JIS form fails the calling test.
#ifndef YVTS_TESTS_SJIS_H_
#define YVTS_TESTS_SJIS_H_

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace yv::test {

// Converts text between two iconv encodings; sets ok to false (and leaves
// the result incomplete) when the text cannot be converted.
inline std::string iconv_convert(const char* to, const char* from, std::string_view text,
                                 bool& ok) {
  ok = false;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in(text);
  std::string out(4 * text.size() + 8, '\0');
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  out.resize(out.size() - out_left);
  ok = done != static_cast<std::size_t>(-1) && in_left == 0;
  return out;
}

// Shift-JIS bytes of a UTF-8 text.
inline std::string sjis(std::string_view utf8) {
  bool ok = false;
  std::string out = iconv_convert("SHIFT_JIS", "UTF-8", utf8, ok);
  EXPECT_TRUE(ok) << "no Shift-JIS form for \"" << utf8 << "\"";
  return out;
}

// Shift-JIS bytes of each of a list of UTF-8 rows.
inline std::vector<std::string> sjis_rows(const std::vector<std::string_view>& utf8_rows) {
  std::vector<std::string> out;
  for (std::string_view r : utf8_rows) out.push_back(sjis(r));
  return out;
}

// UTF-8 form of Shift-JIS bytes, for readable failure messages.
inline std::string from_sjis(std::string_view bytes) {
  bool ok = false;
  std::string out = iconv_convert("UTF-8", "SHIFT_JIS", bytes, ok);
  return ok ? out : std::string(bytes);
}

}  // namespace yv::test

#endif  // YVTS_TESTS_SJIS_H_
