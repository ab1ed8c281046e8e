#!/usr/bin/env python3
"""Writes a large YV-Roman text for timing yvts.

usage: gen_text.py SIZE_MB OUTPUT

At least SIZE_MB megabytes (2^20 bytes), ending on a whole line, of lines of about 20 to 90 bytes: words of
run-together syllables ('hangeul'), hyphenated words ('phyo-si-doen-da'),
capitalised words ('Seoul'), and text that passes through unconverted:
digits, punctuation, English words in capitals and a few Shift-JIS
punctuation marks. The seed is fixed, so the same size gives the same bytes.
"""

import random
import sys

# Words in the spellings people type, the g/d/b/l forms included.
WORDS = """
han-geul hangeul phyo-si-doen-da sarang annyeong annyeonghaseyo kkochi kkoch-i
dalkgogi salma salm-a bu-bun-i kangaji kang-a-ji bangeul bang-eul yeongeo
yeong-eo hakgyo chingu gamsahamnida uri nara eomeoni abeoji hanguk mal bada
haneul saeroun iyagi chaek jeonhwa munhak sigan gongbu eumsik mul bul nun kkum
saram sarami ilgi pyeonji gyeoul yeoreum bom gaeul achim jeonyeok bam nat
hwaljja sinmun doseogwan gyosil seonsaengnim haksaeng cheolhak yeoksa gwahak
eumak geurim yeonghwa norae chum undong chukgu yagu sijang gage don gabang
sinbal ot moja gwail sagwa bae podo ttalgi subak bap guk kimchi bulgogi
naengmyeon tteok ppang uyu keopi cha sul mulgogi dwaeji so dak gae goyangi
sae namu kkot pul san gang badatga seom haebyeon hosu gureum biga nunbora
baram haetbit dal byeol uju jigu sesang ingan saengmyeong maeum saenggak
kkumkkuda ttatteuthada chagapda jeulgeopda seulpeuda bappeuda pigonhada
ilhada jada meokda masida boda deutda malhada sseuda ilkda baeuda gareuchida
""".split()

# Words that start with a capital; yvts reads them as syllables.
CAPITALISED = """
Seoul Busan Daegu Incheon Gwangju Daejeon Ulsan Jeju Hangeul Hanguk Sejong
Gyeongju Suwon Chuncheon Jeonju Pohang Mokpo Andong Seoraksan Hallasan
""".split()

# Pass-through text: capitals, digits and punctuation.
ENGLISH = """
KOREA SEOUL UNESCO HTTP OK USB TV PC CPU GPS DNA KTX KBS MBC SBS LG USA UN
WWW FAQ PDF ASCII ISO IBM DOS
""".split()
PUNCTUATION = [".", ",", "!", "?", ":", ";", "(", ")", '"', "'", "/", "%", "&"]
# Shift-JIS ideographic comma and full stop, corner brackets, middle dot.
SJIS_MARKS = [b"\x81\x41", b"\x81\x42", b"\x81\x75", b"\x81\x76", b"\x81\x45"]

# Jamo for made-up syllables, in their accepted spellings.
INITIALS = ["", "", "", "g", "k", "kk", "n", "d", "t", "tt", "r", "l", "m", "b", "p",
            "pp", "s", "ss", "j", "jj", "ch", "kh", "th", "ph", "h"]
VOWELS = ["a", "a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "o", "wa", "wae",
          "oe", "yo", "u", "u", "weo", "we", "wi", "yu", "eu", "eui", "i", "i"]
FINALS = [""] * 12 + ["g", "k", "n", "d", "l", "m", "b", "s", "ss", "ng", "j", "ch",
                      "kh", "th", "ph", "h", "lg", "lm", "lb", "ks", "nj", "nh", "ps"]


def made_up_word(rng):
    """A run of two to four random syllables, some joined with '-'."""
    syllables = []
    for _ in range(rng.randint(2, 4)):
        syllables.append(rng.choice(INITIALS) + rng.choice(VOWELS) + rng.choice(FINALS))
    joiner = "-" if rng.random() < 0.4 else ""
    return joiner.join(syllables)


def make_token(rng):
    """One blank-separated item of a line, as bytes."""
    roll = rng.random()
    if roll < 0.55:
        word = rng.choice(WORDS)
    elif roll < 0.70:
        word = made_up_word(rng)
    elif roll < 0.78:
        word = rng.choice(CAPITALISED)
    elif roll < 0.84:
        word = rng.choice(WORDS).capitalize()
    elif roll < 0.89:
        word = rng.choice(ENGLISH)
    elif roll < 0.94:
        word = str(rng.randint(0, 99999))
    elif roll < 0.97:
        word = rng.choice(WORDS) + rng.choice(PUNCTUATION)
    else:
        return rng.choice(WORDS).encode() + rng.choice(SJIS_MARKS)
    return word.encode()


def make_line(rng):
    tokens = []
    length = 0
    target = rng.randint(20, 90)
    while length < target:
        token = make_token(rng)
        tokens.append(token)
        length += len(token) + 1
    return b" ".join(tokens) + b"\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_text.py SIZE_MB OUTPUT")
    size = int(float(sys.argv[1]) * (1 << 20))
    rng = random.Random(5601)
    # A pool of distinct lines, then lines drawn from it: quick to write,
    # and still far more text than any cache holds.
    pool = [make_line(rng) for _ in range(60000)]
    written = 0
    with open(sys.argv[2], "wb") as out:
        while written < size:
            chunk = b"".join(rng.choices(pool, k=20000))
            if written + len(chunk) > size:
                # Stop at the end of the line that reaches the size.
                chunk = chunk[: chunk.index(b"\n", size - written - 1) + 1]
            out.write(chunk)
            written += len(chunk)

if __name__ == "__main__":
    main()
