#!/usr/bin/env python3
"""Writes Hangul text in the Revised Romanization, by ear.

usage: rr_romanize.py < hangul.txt > roman.txt
       (or import it: romanize(line) gives the line romanized)

Written from the published rules of the Revised Romanization of Korean
(2000) and the standard pronunciation rules they follow, for measuring
yvts' -rr reading. Each run of Hangul syllables (a word as written, between
spaces or other characters) is romanized as it is pronounced, and nothing
carries across the run's ends. Inside a run:

- a final followed by a vowel moves over to it (liaison): 한국어 hangugeo,
  읽어 ilgeo, 값이 gapsi; a final ㅇ stays (강아지 gangaji); ㅎ falls silent
  (좋아 joa, 많아 mana, 싫어 sireo);
- ㄷ and ㅌ before 이 become ㅈ and ㅊ (굳이 guji, 같이 gachi), and ㄷ + 히 ㅊ
  (굳히다 guchida);
- ㄱ ㄷ ㅂ ㅈ next to ㅎ become k t p ch (축하 chuka, 좋다 jota, 입학 ipak,
  놓지 nochi); ㅎ before ㅅ doubles it (좋소 josso), before ㄴ becomes n
  (좋네 jonne);
- finals before ㄴ and ㅁ become nasals (학년 hangnyeon, 있는 inneun,
  합니다 hamnida); ㄹ after a final other than ㄴ and ㄹ becomes ㄴ, the
  final nasal (국립 gungnip, 종로 jongno, 협력 hyeomnyeok); ㄴ next to ㄹ
  becomes ㄹ (신라 silla, 설날 seollal), and ㄹㄹ is ll;
- a final before another consonant is the one of seven it is pronounced
  as (k n t l m p ng), a cluster keeps the one that is pronounced (닭고기
  dakgogi, 읽고 ilgo, 없다 eopda, 앉다 anda, 밟다 bapda);
- tensing is not written (학교 hakgyo, 있다 itda).

Rules that need a word's grammar or history (the ㄴ added in 솜이불, the
ㄹ read ㄴ in 의견란, a compound's tensing) are not applied: the romanizer
sees only the letters. ㅢ is ui wherever it stands, as the system writes
it. Python 3, standard library only.
"""

import sys

INITIAL = ["g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s", "ss", "", "j", "jj", "ch", "k",
           "t", "p", "h"]
VOWEL = ["a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae", "oe", "yo", "u", "wo",
         "we", "wi", "yu", "eu", "ui", "i"]

# Jamo by their number in the Unicode order.
I_G, I_KK, I_N, I_D, I_TT, I_R, I_M, I_B, I_PP, I_S, I_SS, I_NONE, I_J, I_JJ, I_CH, I_K, I_T, \
    I_P, I_H = range(19)
V_I, V_YEO = 20, 6
F_NAMES = ["", "ㄱ", "ㄲ", "ㄳ", "ㄴ", "ㄵ", "ㄶ", "ㄷ", "ㄹ", "ㄺ", "ㄻ", "ㄼ", "ㄽ", "ㄾ", "ㄿ", "ㅀ",
           "ㅁ", "ㅂ", "ㅄ", "ㅅ", "ㅆ", "ㅇ", "ㅈ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ"]
F = {name: i for i, name in enumerate(F_NAMES) if name}

# What a final is heard as before a consonant or at the end: one of seven.
HEARD = {
    "ㄱ": "k", "ㄲ": "k", "ㅋ": "k", "ㄳ": "k", "ㄺ": "k",
    "ㄴ": "n", "ㄵ": "n", "ㄶ": "n",
    "ㄷ": "t", "ㅅ": "t", "ㅆ": "t", "ㅈ": "t", "ㅊ": "t", "ㅌ": "t", "ㅎ": "t",
    "ㄹ": "l", "ㄼ": "l", "ㄽ": "l", "ㄾ": "l", "ㅀ": "l",
    "ㅁ": "m", "ㄻ": "m",
    "ㅂ": "p", "ㅍ": "p", "ㄿ": "p", "ㅄ": "p",
    "ㅇ": "ng",
}
# A final before a vowel: what stays in its syllable and the consonant
# (as an initial, by its number) that moves on; None: nothing moves.
LIAISON = {
    "ㄱ": ("", I_G), "ㄲ": ("", I_KK), "ㄳ": ("k", I_S), "ㄴ": ("", I_N), "ㄵ": ("n", I_J),
    "ㄶ": ("", I_N), "ㄷ": ("", I_D), "ㄹ": ("", I_R), "ㄺ": ("l", I_G), "ㄻ": ("l", I_M),
    "ㄼ": ("l", I_B), "ㄽ": ("l", I_S), "ㄾ": ("l", I_T), "ㄿ": ("l", I_P), "ㅀ": ("", I_R),
    "ㅁ": ("", I_M), "ㅂ": ("", I_B), "ㅄ": ("p", I_S), "ㅅ": ("", I_S), "ㅆ": ("", I_SS),
    "ㅇ": ("ng", None), "ㅈ": ("", I_J), "ㅊ": ("", I_CH), "ㅋ": ("", I_K), "ㅌ": ("", I_T),
    "ㅍ": ("", I_P), "ㅎ": ("", None),
}
# Plain consonants that ㅎ turns aspirate, either side of it.
ASPIRATE = {"k": "k", "t": "t", "p": "p", I_G: "k", I_D: "t", I_B: "p", I_J: "ch"}
NASAL = {"k": "ng", "t": "n", "p": "m", "n": "n", "m": "m", "ng": "ng", "l": "l"}


def jamo(c):
    s = ord(c) - 0xAC00
    return s // 588, s // 28 % 21, s % 28


def is_hangul(c):
    return 0xAC00 <= ord(c) <= 0xD7A3


def junction(final, initial, vowel):
    """The letters of a final (its name, "" for none) and of the next
    syllable's initial (by number) as heard together: (final's letters,
    initial's letters). vowel is the next syllable's."""
    if not final:
        return "", INITIAL[initial]
    if initial == I_NONE:
        stays, moves = LIAISON[final]
        if moves is None:
            return stays, ""
        if vowel == V_I and moves in (I_D, I_T):
            moves = I_J if moves == I_D else I_CH  # 굳이 guji, 같이 gachi
        return stays, INITIAL[moves]
    if final in ("ㅎ", "ㄶ", "ㅀ"):  # ㅎ before a consonant
        stays = {"ㅎ": "", "ㄶ": "n", "ㅀ": "l"}[final]
        if initial in (I_G, I_D, I_J):
            return stays, ASPIRATE[initial]  # 좋고 joko, 많다 manta, 싫지 silchi
        if initial == I_S:
            return stays, "ss"  # 좋소 josso
        if initial == I_N:
            return ("n", "n") if final != "ㅀ" else ("l", "l")  # 좋네 jonne, 싫네 sille
        return HEARD[final], INITIAL[initial]
    heard = HEARD[final]
    if final in ("ㄺ",) and initial == I_G:
        heard = "l"  # 읽고 ilgo
    if initial == I_H:
        if final in ("ㄷ", "ㅌ") and vowel == V_I:
            return "", "ch"  # 굳히다 guchida
        if final in ("ㅈ", "ㅊ"):
            return "", "ch"  # 꽂히다 kkochida
        if final == "ㄵ":
            return "n", "ch"  # 앉히다 anchida
        if final in ("ㄺ", "ㄼ"):
            return "l", {"ㄺ": "k", "ㄼ": "p"}[final]  # 읽히다 ilkida, 밟히다 balpida
        if heard in ("k", "t", "p"):
            return "", heard  # 축하 chuka, 맏형 matyeong, 입학 ipak
        return heard, "h"
    if initial in (I_N, I_M):
        if heard == "l":
            return ("l", "l") if initial == I_N else ("l", "m")  # 설날 seollal
        return NASAL[heard], INITIAL[initial]  # 학년 hangnyeon, 합니다 hamnida
    if initial == I_R:
        if heard in ("l", "n"):
            return "l", "l"  # 달라 dalla, 신라 silla
        return NASAL[heard], "n"  # 국립 gungnip, 종로 jongno, 협력 hyeomnyeok
    return heard, INITIAL[initial]


def romanize_word(word):
    """A run of Hangul syllables as heard."""
    syllables = [jamo(c) for c in word]
    out = []
    for k, (i, v, f) in enumerate(syllables):
        if k == 0:
            out.append(INITIAL[i])
        out.append(VOWEL[v])
        if k + 1 < len(syllables):
            ni, nv, _ = syllables[k + 1]
            stays, moves = junction(F_NAMES[f], ni, nv)
            out.append(stays + moves)
        elif f:
            out.append(HEARD[F_NAMES[f]])
    return "".join(out)


def romanize(line):
    out = []
    word = []
    for c in line:
        if is_hangul(c):
            word.append(c)
            continue
        if word:
            out.append(romanize_word("".join(word)))
            word = []
        out.append(c)
    if word:
        out.append(romanize_word("".join(word)))
    return "".join(out)


def main():
    for line in sys.stdin:
        sys.stdout.write(romanize(line))


if __name__ == "__main__":
    main()
