#include "data/glyphs.h"

#include "data/glyph_chars.h"
#include "data/ks_syllables.h"

namespace yv {

namespace {

using namespace glyph_chars;

template <typename... Parts>
constexpr Row row(Parts... parts) {
  Row r;
  (r.append(parts), ...);
  return r;
}

// Pieces of an initial. Before a beside vowel the initial stands on the body
// row as `beside`; over an under vowel it is `above`. Each form has its own
// top row.
struct Initial_piece {
  Row beside_top;
  Row beside;
  Row above_top;
  Row above;
};

// clang-format off
constexpr Initial_piece initial_pieces[initial_count] = {
    // beside top  beside            above top       above
    {row(),        row(fu),          row(underline), row(" ", left_stroke)},  // k
    {row(),        row(fu, fu),      row(),          row(fu, fu)},            // kk
    {row(),        row(full_l),      row(),          row(full_l)},            // n
    {row(),        row(box),         row(),          row(box)},               // t
    {row(),        row("[", box),    row(),          row(box, box)},          // tt
    {row(),        row(self),        row(),          row(self)},              // r
    {row(),        row(mouth),       row(),          row(mouth)},             // m
    {row(),        row(twenty),      row(),          row(twenty)},            // p
    {row(),        row(thirty),      row(),          row(thirty)},            // pp
    {row(),        row(person),      row(),          row(person)},            // s
    {row(),        row(persons),     row(),          row(persons)},           // ss
    {row(),        row(circle),      row(),          row(circle)},            // none
    {row(),        row(su),          row(),          row(su)},                // j
    {row(),        row(su, su),      row(),          row(su, su)},            // jj
    {row(),        row(big),         row(),          row(big)},               // ch
    {row(),        row(wo),          row(underline), row("-", left_stroke)},  // kh
    {row(),        row(full_e),      row(),          row(full_e)},            // th
    {row(),        row(stand),       row(),          row(stand)},             // ph
    {row(ni),      row(circle),      row(ni),        row(circle)},            // h
};
// clang-format on

// A beside vowel stands right of the initial on its row; an under vowel
// stands on the one or two rows below it.
struct Vowel_piece {
  bool beside;
  Row rows[2];
};

// clang-format off
constexpr Vowel_piece vowel_pieces[vowel_count] = {
    {true,  {row(to)}},                  // a
    {true,  {row(full_h)}},              // ae
    {true,  {row("l=")}},                // ya
    {true,  {row("l=l")}},               // yae
    {true,  {row("-l")}},                // eo
    {true,  {row("-ll")}},               // e
    {true,  {row("=l")}},                // yeo
    {true,  {row("=ll")}},               // ye
    {false, {row(lid)}},                 // o
    {false, {row(lid, to)}},             // wa
    {false, {row(lid, full_h)}},         // wae
    {false, {row(lid, full_bar)}},       // oe
    {false, {row("|/"), row(overline)}}, // yo
    {false, {row(nail)}},                // u
    {false, {row(nail, "-l")}},          // wo
    {false, {row(nail, "-ll")}},         // we
    {false, {row(nail, full_bar)}},      // wi
    {false, {row("TT")}},                // yu
    {false, {row(one)}},                 // eu
    {false, {row(one, full_bar)}},       // eui
    {true,  {row(full_bar)}},            // i
};
// clang-format on

// Finals: one row, or two with the second given from the same left edge.
// clang-format off
constexpr Row final_pieces[final_count][2] = {
    {},                                     // none
    {row(fu)},                              // k
    {row(fu, fu)},                          // kk
    {row(fu, person)},                      // ks
    {row(full_l)},                          // n
    {row(full_l, su)},                      // nj
    {row(full_l, ni), row("  ", circle)},   // nh
    {row(box)},                             // t
    {row(self)},                            // l
    {row(self, fu)},                        // lk
    {row(self, mouth)},                     // lm
    {row(self, twenty)},                    // lp
    {row(self, person)},                    // ls
    {row(self, full_e)},                    // lth
    {row(self, stand)},                     // lph
    {row(self, ni), row("  ", circle)},     // lh
    {row(mouth)},                           // m
    {row(twenty)},                          // p
    {row(twenty, person)},                  // ps
    {row(person)},                          // s
    {row(person, person)},                  // ss
    {row(circle)},                          // ng
    {row(su)},                              // j
    {row(big)},                             // ch
    {row(wo)},                              // kh
    {row(full_e)},                          // th
    {row(stand)},                           // ph
    {row(ni), row(circle)},                 // h
};
// clang-format on

// Jamo numbers that the rule names.
enum Initial {
  k = 0,
  kk = 1,
  n = 2,
  tt = 4,
  r = 5,
  m = 6,
  p = 7,
  pp = 8,
  ss = 10,
  silent = 11,
  j = 12,
  jj = 13,
  kh = 15,
  h = 18
};
enum Vowel {
  v_a = 0,
  v_o = 8,
  v_wa = 9,
  v_wae = 10,
  v_oe = 11,
  v_u = 13,
  v_wo = 14,
  v_we = 15,
  v_wi = 16,
  v_yu = 17,
  v_eu = 18,
  v_eui = 19,
  v_i = 20
};
enum Final { f_none = 0, f_n = 4, f_s = 19, f_h = 27 };

// Step 1, for a vowel beside the initial: the initial's beside form and the
// vowel on one body row.
constexpr void draw_beside_vowel(Glyph& g, Jamo jm) {
  const Initial_piece& ini = initial_pieces[jm.initial];
  Row body = jm.initial == n && (jm.vowel == v_a || jm.vowel == v_i) ? row(re) : ini.beside;
  body.append(vowel_pieces[jm.vowel].rows[0].view());
  g.add(ini.beside_top);
  g.add(body);
}

// Step 2, for a vowel under the initial: the two drawn as one piece; false
// when the pair has no merged form. The top row is then empty.
constexpr bool merge_initial_and_vowel(Glyph& g, Jamo jm) {
  const int i = jm.initial, v = jm.vowel;
  auto body = [&g](Row a, Row b = Row()) {
    g.add(Row());
    g.add(a);
    if (!b.empty()) g.add(b);
    return true;
  };
  if (i == k) {
    if (v == v_u || v == v_wo || v == v_we || v == v_wi)
      return body(row(fu), vowel_pieces[v].rows[0]);
    if (v == v_wa) return body(row(we, to));
    if (v == v_wae) return body(row(we, full_h));
    if (v == v_oe) return body(row(we, full_bar));
    if (v == v_eu) return body(row(yu));
    if (v == v_eui) return body(row(yu, full_bar));
    if (v == v_yu) return body(row(yu), row("/|"));
  }
  if (i == kk) {
    if (v == v_yu) return body(row(yu, yu), row(" /|"));
    if (v == v_eu && jm.final != f_none && jm.final != f_n) return body(row(yu, yu));
  }
  if (i == j) {
    if (v == v_wa) return body(row(grand, to));
    if (v == v_wae) return body(row(grand, full_h));
    if (v == v_oe) return body(row(grand, full_bar));
    if (v == v_o && jm.final != f_none) return body(row(grand));
  }
  return false;
}

// Step 3, else: the initial's above form over the vowel's rows; a four-column
// initial (kk, tt, jj) moves the vowel one column right.
constexpr void draw_under_vowel(Glyph& g, Jamo jm) {
  const Initial_piece& ini = initial_pieces[jm.initial];
  g.add(ini.above_top);
  g.add(ini.above);
  const std::string_view indent = ini.above.width() == 4 ? " " : "";
  for (const Row& v : vowel_pieces[jm.vowel].rows)
    if (!v.empty()) g.add(row(indent, v.view()));
}

constexpr unsigned initials(std::initializer_list<int> list) {
  unsigned set = 0;
  for (int i : list) set |= 1u << i;
  return set;
}
constexpr unsigned all_initials = (1u << initial_count) - 1;

// Step 4: a final drawn into the vowel's last row, where the pair has a
// merged form.
struct Vowel_final_merge {
  std::string_view piece;  // what the last body row holds after its blanks
  int final;
  unsigned initials;
  std::string_view merged;
  std::string_view extra;  // one more row, under the merged piece
};

// clang-format off
constexpr Vowel_final_merge vowel_final_merges[] = {
    {lid, f_n, all_initials, lost, ""},
    {overline, f_n, all_initials, hiding, ""},
    {one, f_n, initials({kk, n, r, m, p, pp, ss, silent, kh}), hiding, ""},
    {lid, f_s, all_initials & ~initials({k, kk}), big, ""},
    {one, f_h, all_initials, three, circle},
};
// clang-format on

constexpr std::size_t leading_blanks(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return b;
}

constexpr bool merge_vowel_and_final(Glyph& g, Jamo jm) {
  Row& last = g.rows[static_cast<std::size_t>(g.count - 1)];
  const std::size_t blanks = leading_blanks(last.view());
  const std::string_view piece = last.view().substr(blanks);
  for (const Vowel_final_merge& mg : vowel_final_merges) {
    if (mg.piece != piece || mg.final != jm.final || !((mg.initials >> jm.initial) & 1)) continue;
    const std::string_view indent = last.view().substr(0, blanks);
    last = row(indent, mg.merged);
    if (!mg.extra.empty()) g.add(row(indent, mg.extra));
    return true;
  }
  return false;
}

// Step 5, else: the final's rows centred under the last body row, rounding to the
// right; a final wider than that row by two pushes everything above it one
// column right instead.
constexpr void place_final(Glyph& g, Jamo jm) {
  const int w = g.rows[static_cast<std::size_t>(g.count - 1)].width();
  const auto& piece = final_pieces[jm.final];
  const int f = piece[0].width();
  const int d = w >= f ? (w - f + 1) / 2 : -((f - w) / 2);
  if (d < 0)
    for (std::size_t i = 0; i < static_cast<std::size_t>(g.count); ++i)
      if (!g.rows[i].empty()) g.rows[i].prepend_blanks(1);
  for (const Row& part : piece) {
    if (part.empty()) continue;
    Row r;
    r.prepend_blanks(d > 0 ? d : 0);
    r.append(part.view());
    g.add(r);
  }
}

// The composition rule, its steps in order.
constexpr Glyph compose(Jamo jm) {
  Glyph g;
  if (vowel_pieces[jm.vowel].beside)
    draw_beside_vowel(g, jm);
  else if (!merge_initial_and_vowel(g, jm))
    draw_under_vowel(g, jm);
  if (jm.final == f_none || merge_vowel_and_final(g, jm)) return g;
  place_final(g, jm);
  return g;
}

// The hand-drawn glyphs. Most set a final one column right of (ttek to
// pyeoth) or left of (kwes to ttwal) where the rule puts it; yeolp and yeong
// draw the silent initial, and yeong its final, as "Ｏ"; myum draws yu as
// two rows.
struct Hand_drawn {
  int index;
  std::string_view roman;
  Glyph glyph;
};

template <typename... Rows>
constexpr Glyph glyph(Rows... rows) {
  Glyph g;
  (g.add(rows), ...);
  return g;
}

// clang-format off
constexpr Hand_drawn hand_drawn[] = {
    {592, "ttek", glyph(row(), row("[", box, "-ll"), row("   ", fu))},
    {593, "tten", glyph(row(), row("[", box, "-ll"), row("   ", full_l))},
    {594, "ttel", glyph(row(), row("[", box, "-ll"), row("   ", self))},
    {595, "ttem", glyph(row(), row("[", box, "-ll"), row("   ", mouth))},
    {596, "ttep", glyph(row(), row("[", box, "-ll"), row("   ", twenty))},
    {597, "ttes", glyph(row(), row("[", box, "-ll"), row("   ", person))},
    {599, "tteng", glyph(row(), row("[", box, "-ll"), row("   ", circle))},
    {934, "peot", glyph(row(), row(twenty, "-l"), row("  ", box))},
    {935, "peol", glyph(row(), row(twenty, "-l"), row("  ", self))},
    {937, "peom", glyph(row(), row(twenty, "-l"), row("  ", mouth))},
    {938, "peop", glyph(row(), row(twenty, "-l"), row("  ", twenty))},
    {940, "peong", glyph(row(), row(twenty, "-l"), row("  ", circle))},
    {941, "peoj", glyph(row(), row(twenty, "-l"), row("  ", su))},
    {953, "pyeok", glyph(row(), row(twenty, "=l"), row("  ", fu))},
    {954, "pyeon", glyph(row(), row(twenty, "=l"), row("  ", full_l))},
    {955, "pyeol", glyph(row(), row(twenty, "=l"), row("  ", self))},
    {956, "pyeop", glyph(row(), row(twenty, "=l"), row("  ", twenty))},
    {959, "pyeong", glyph(row(), row(twenty, "=l"), row("  ", circle))},
    {960, "pyeoth", glyph(row(), row(twenty, "=l"), row("  ", full_e))},
    {137, "kwes", glyph(row(), row(fu), row(nail, "-ll"), row(" ", person))},
    {343, "ness", glyph(row(), row(full_l, "-ll"), row(person, person))},
    {481, "tess", glyph(row(), row(box, "-ll"), row(person, person))},
    {526, "tweng", glyph(row(), row(box), row(nail, "-ll"), row(" ", circle))},
    {608, "ttwal", glyph(row(), row(box, box), row(" ", lid, to), row(" ", self))},
    {1424, "yeolp", glyph(row(), row(full_o, "=l"), row(self, twenty))},
    {1430, "yeong", glyph(row(), row(full_o, "=l"), row(" ", full_o))},
    {882, "myum", glyph(row(), row(mouth), row(underline), row("/|"), row(" ", mouth))},
};
// clang-format on
static_assert(std::size(hand_drawn) == 27);

constexpr std::array<Glyph, syllable_count> build_glyph_table() {
  std::array<Glyph, syllable_count> table{};
  for (std::size_t i = 0; i < syllable_count; ++i) table[i] = compose(ks_syllables[i]);
  for (const Hand_drawn& d : hand_drawn) table[static_cast<std::size_t>(d.index)] = d.glyph;
  return table;
}

// The UTF-8 form of a glyph: ASCII stays, each double-byte character becomes
// its look-alike.
constexpr Utf8_glyph to_utf8(const Glyph& glyph) {
  Utf8_glyph out;
  out.count = glyph.count;
  for (int i = 0; i < glyph.count; ++i) {
    const std::string_view row = glyph.row(i);
    Utf8_row& to = out.rows[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < row.size();) {
      if (static_cast<unsigned char>(row[k]) < 0x80) {
        to.append(row[k++]);
        to.add_columns(1);
        continue;
      }
      char32_t u = 0;
      for (const glyph_chars::Glyph_char& g : glyph_chars::glyph_char_table) {
        if (g.sjis[0] == row[k] && g.sjis[1] == row[k + 1]) {
          u = g.unicode;
          break;
        }
      }
      if (u == 0) throw "glyph character without a UTF-8 look-alike";
      // Every look-alike lies in U+0800 to U+FFFF: three bytes.
      to.append(static_cast<char>(0xE0 | u >> 12));
      to.append(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
      to.append(static_cast<char>(0x80 | (u & 0x3F)));
      to.add_columns(2);
      k += 2;
    }
  }
  return out;
}

constexpr std::array<Utf8_glyph, syllable_count> build_utf8_glyph_table(
    const std::array<Glyph, syllable_count>& glyphs) {
  std::array<Utf8_glyph, syllable_count> table{};
  for (std::size_t i = 0; i < syllable_count; ++i) table[i] = to_utf8(glyphs[i]);
  return table;
}

}  // namespace

Glyph compose_glyph(Jamo jamo) { return compose(jamo); }

Utf8_glyph glyph_to_utf8(const Glyph& glyph) { return to_utf8(glyph); }

constexpr std::array<Glyph, syllable_count> glyph_table = build_glyph_table();

constexpr std::array<Utf8_glyph, syllable_count> utf8_glyph_table =
    build_utf8_glyph_table(glyph_table);

}  // namespace yv
