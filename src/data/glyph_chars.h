// The double-byte characters the glyphs are drawn with, by their Shift-JIS
// bytes. Besides them, rows use the blank and the ASCII characters
// l - = T | / [.
#ifndef YVTS_DATA_GLYPH_CHARS_H_
#define YVTS_DATA_GLYPH_CHARS_H_

#include <string_view>

namespace yv::glyph_chars {

// clang-format off
inline constexpr std::string_view fu = "\x83\x74";             // フ
inline constexpr std::string_view to = "\x83\x67";             // ト
inline constexpr std::string_view full_h = "\x82\x67";         // Ｈ
inline constexpr std::string_view full_bar = "\x81\x62";       // ｜
inline constexpr std::string_view lid = "\x98\xB3";            // 亠
inline constexpr std::string_view nail = "\x92\x9A";           // 丁
inline constexpr std::string_view one = "\x88\xEA";            // 一
inline constexpr std::string_view overline = "\x81\x50";       // ￣
inline constexpr std::string_view underline = "\x81\x51";      // ＿
inline constexpr std::string_view left_stroke = "\x98\xA6";    // 丿
inline constexpr std::string_view hiding = "\x99\xBC";         // 匸
inline constexpr std::string_view full_l = "\x82\x6B";         // Ｌ
inline constexpr std::string_view re = "\x83\x8C";             // レ
inline constexpr std::string_view box = "\x99\xB7";            // 匚
inline constexpr std::string_view self = "\x8C\xC8";           // 己
inline constexpr std::string_view mouth = "\x8C\xFB";          // 口
inline constexpr std::string_view twenty = "\x93\xF9";         // 廿
inline constexpr std::string_view thirty = "\x99\xC0";         // 丗
inline constexpr std::string_view person = "\x90\x6C";         // 人
inline constexpr std::string_view persons = "\x98\xB8";        // 从
inline constexpr std::string_view circle = "\x81\x9B";         // ○
inline constexpr std::string_view three = "\x8E\x4F";          // 三
inline constexpr std::string_view su = "\x83\x58";             // ス
inline constexpr std::string_view big = "\x91\xE5";            // 大
inline constexpr std::string_view wo = "\x83\x92";             // ヲ
inline constexpr std::string_view full_e = "\x82\x64";         // Ｅ
inline constexpr std::string_view stand = "\x97\xA7";          // 立
inline constexpr std::string_view ni = "\x83\x6A";             // ニ
inline constexpr std::string_view we = "\x83\x91";             // ヱ
inline constexpr std::string_view yu = "\x83\x86";             // ユ
inline constexpr std::string_view grand = "\x98\xA1";          // 丕
inline constexpr std::string_view lost = "\x96\x53";           // 亡
inline constexpr std::string_view full_o = "\x82\x6E";         // Ｏ

// Each glyph character with the Unicode character that draws it on a UTF-8
// terminal, two columns wide like the Shift-JIS character: the same
// character, except for "○" (U+25CB), which terminals draw one column wide;
// its look-alike "〇" (U+3007) takes two.
struct Glyph_char {
  std::string_view sjis;
  char32_t unicode;
};

inline constexpr Glyph_char glyph_char_table[] = {
    {fu, 0x30D5},          {to, 0x30C8},        {full_h, 0xFF28},      {full_bar, 0xFF5C},
    {lid, 0x4EA0},         {nail, 0x4E01},      {one, 0x4E00},         {overline, 0xFFE3},
    {underline, 0xFF3F},   {left_stroke, 0x4E3F}, {hiding, 0x5338},    {full_l, 0xFF2C},
    {re, 0x30EC},          {box, 0x531A},       {self, 0x5DF1},        {mouth, 0x53E3},
    {twenty, 0x5EFF},      {thirty, 0x4E17},    {person, 0x4EBA},      {persons, 0x4ECE},
    {circle, 0x3007},      {three, 0x4E09},     {su, 0x30B9},          {big, 0x5927},
    {wo, 0x30F2},          {full_e, 0xFF25},    {stand, 0x7ACB},       {ni, 0x30CB},
    {we, 0x30F1},          {yu, 0x30E6},        {grand, 0x4E15},       {lost, 0x4EA1},
    {full_o, 0xFF2F},
};

// clang-format on

}  // namespace yv::glyph_chars

#endif  // YVTS_DATA_GLYPH_CHARS_H_
