#!/usr/bin/env python3
"""Builds the syllable model of yvts' readings (-natural, -rr, -latin) from
Debian's Korean hunspell dictionary and writes it as src/model/model_data.cpp.

To rerun it (Debian 12; the build itself never runs it, its output is
committed):

    apt-get install hunspell-ko tesseract-ocr tesseract-ocr-kor libhangul-data
    python3 src/model/gen/make_model.py

Reads /usr/share/hunspell/ko.dic and ko.aff (hunspell-ko 0.7.92, MPL-1.1 /
GPL-2+ / LGPL-2.1+; the notice is copied into the output), the word list of
tesseract-ocr-kor 4.1.0 (about 79 000 Korean words as the web writes them,
taken out of kor.traineddata with tesseract-ocr's combine_tessdata and
dawg2wordlist; Apache-2.0, the notice copied too), the place names of
libhangul-data's hanja dictionary (/usr/share/libhangul/hanja/hanja.txt,
its entries marked 지명; BSD-3-Clause, the notice copied too) and, beside this
script, the five hand-made lists common_endings.txt, common_words.txt,
extra_words.txt, proper_names.txt and talk_endings.txt. Python 3, standard
library, and tesseract-ocr's two tools.

The model is a syllable trigram model with a boundary token: how likely a
syllable follows two others inside a word, opens one or ends one. It is
counted over every word form the dictionary allows: each entry of ko.dic
as it stands, and each entry with each suffix rule of ko.aff that its
flags give it (the particles after nouns, the endings after verb stems).
Forms whose suffix is one of common_endings.txt weigh what that list says
(an ending whose vowel the rule contracts with the stem's, 해서 for
하 + 여서, counts as the uncontracted one), the others a little. An entry
counts once, or as often as common_words.txt says for the commonest words
of Korean (the dictionary lists each word once, so it cannot tell 것 from
거시); entries that ko.aff forbids (misspellings it lists to reject them)
do not count. extra_words.txt adds words of computing as nouns, and
proper_names.txt the given names and a few names of companies that the
dictionary lacks.

The dictionary is stored decomposed (conjoining jamo, U+1100 to U+11FF;
ko.aff's ICONV and OCONV rules map the precomposed syllables to and from
that form), and its suffix rules add and strip jamo, so a rule may change
the stem's last syllables (가다 -> 간다). Forms are built in that form and
composed to syllables with NFC. A rule's continuation flags (a second
suffix on a suffix) are followed where the two make a common ending;
compounding (COMPOUNDRULE) is not: the counts of the parts carry across
word parts well enough. Each word of tesseract-ocr-kor's list counts as
it stands, an eightieth of a dictionary entry: more costs the readings of
documentation what it gains on chat (bench/chat_eval.py and
bench/natural_eval.py measure both), and keeps the trigrams of a word seen
once below MIN_TRIGRAM, so that the table stays as full as it was. A word
of the list that ends in one of talk_endings.txt (할래, 만나자, 지냈어요:
forms of chat, which the dictionary's rules give but the common endings do
not weigh) counts four times as much. The place names of the hanja
dictionary (3 794: towns, districts, stations, roads; 신문로, 별내면) count
as nouns at a tenth of a dictionary entry: at more they take the place of
common words (나만의 read as 남안의) and cost the readings of documentation
more lines than they gain (bench/rr_eval.py, tests/data's stored answers).

usage: make_model.py [--out FILE] [--dump FILE]
  --dump FILE  also writes the counted model as JSON (for experiments)
"""

import argparse
import collections
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

DIC = "/usr/share/hunspell/ko.dic"
AFF = "/usr/share/hunspell/ko.aff"
TESSDATA = "/usr/share/tesseract-ocr/5/tessdata/kor.traineddata"
HANJA = "/usr/share/libhangul/hanja/hanja.txt"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
OUT = os.path.join(ROOT, "src", "model", "model_data.cpp")

FIRST_SYLLABLE = 0xAC00
SYLLABLES = 11172
BOUNDARY = 0  # token 0 is the word boundary; syllable s is 1 + (s - U+AC00)

BARE_WEIGHT = 1000.0  # a dictionary entry as it stands
OTHER_FORM_WEIGHT = 0.05  # a form whose suffix is not in common_endings.txt
EXTRA_WORD_WEIGHT = 1.0  # an entry of extra_words.txt, next to a dictionary entry's 1
WEB_WORD_WEIGHT = 0.0125  # a word of tesseract-ocr-kor's list, as it stands
TALK_WORD_WEIGHT = 0.05  # one of them that ends as talk_endings.txt says
PLACE_NAME_WEIGHT = 0.1  # a place name of the hanja dictionary, as a noun
FORBIDDEN = "15"  # ko.aff's FORBIDDENWORD flag

# Smoothing: a bigram's probability is (n + K2 p) / (N + K2), with n its
# count, N its first syllable's and p the unigram probability of its
# second; a trigram's likewise over the bigram's probability, with K3.
K2 = 3.0
K3 = 3.0
MIN_TRIGRAM = 30.0  # trigrams counted less than this are left to the bigrams
MIN_BIGRAM = 13.0  # bigrams only web words give, counted less than this, are left to the unigrams
UNIT = 8  # costs are -ln(probability) in eighths
TOKENS = SYLLABLES + 2  # the boundary, the syllables, and one for any other syllable
BIGRAM_BITS = 17
TRIGRAM_BITS = 19
HASH_MULTIPLIER = 0x9E3779B97F4A7C15

# Compatibility jamo (as common_endings.txt writes a final put on the stem)
# to the conjoining final jamo the dictionary's rules use.
COMPAT_FINAL = {
    "ㄱ": "\u11a8", "ㄴ": "\u11ab", "ㄹ": "\u11af", "ㅁ": "\u11b7",
    "ㅂ": "\u11b8", "ㅅ": "\u11ba", "ㅆ": "\u11bb", "ㅇ": "\u11bc",
}

LICENCE = """\
The model below is derived from hunspell-ko 0.7.92 (Debian's package of the
Hunspell Korean spellchecking dictionary, ko.dic and ko.aff), whose notice
follows.

Copyright: 2008-2019, spellcheck-ko contributors
License: MPL-1.1 or GPL-2+ or LGPL-2.1+

The contents of this file are subject to the Mozilla Public License Version
1.1 (the "License"); you may not use this file except in compliance with
the License. You may obtain a copy of the License at
http://www.mozilla.org/MPL/

Software distributed under the License is distributed on an "AS IS" basis,
WITHOUT WARRANTY OF ANY KIND, either express or implied. See the License
for the specific language governing rights and limitations under the
License.

The Original Code is Hunspell Korean spellchecking dictionary.

The Initial Developer of the Original Code is
 Changwoo Ryu.

Portions created by the Initial Developer are Copyright (C) 2008, 2009
the Initial Developer. All Rights Reserved.

 Contributor(s):
 Changwoo Ryu <cwryu%debian.org>
 Namhyung Kim <namhyung%gmail.com>

Alternatively, the contents of this file may be used under the terms of
either the GNU General Public License Version 2 or later (the "GPL"), or
the GNU Lesser General Public License Version 2.1 or later (the "LGPL"),
in which case the provisions of the GPL or the LGPL are applicable instead
of those above. If you wish to allow use of your version of this file only
under the terms of either the GPL or the LGPL, and not to allow others to
use your version of this file under the terms of the MPL, indicate your
decision by deleting the provisions above and replace them with the notice
and other provisions required by the GPL or the LGPL. If you do not delete
the provisions above, a recipient may use your version of this file under
the terms of any one of the MPL, the GPL or the LGPL.
"""

WEB_LICENCE = """\
It also counts the Korean word list of tesseract-ocr-kor 4.1.0 (Debian's
package of tessdata_fast's kor.traineddata), whose notice follows.

Copyright: 1988-1995 Hewlett Packard Company. 2006-2022 Google Inc.
License: Apache-2.0

Licensed under the Apache License, Version 2.0 (the "License"); you may not
use this file except in compliance with the License. You may obtain a copy
of the License at http://www.apache.org/licenses/LICENSE-2.0

Unless required by applicable law or agreed to in writing, software
distributed under the License is distributed on an "AS IS" BASIS, WITHOUT
WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied. See the
License for the specific language governing permissions and limitations
under the License.
"""


PLACE_LICENCE = """\
It also counts the place names of the hanja dictionary of Debian's
libhangul-data 0.1.0+git20191003, whose notice follows.

Copyright (c) 2005,2006 Choe Hwanjin
All rights reserved.

Redistribution and use in source and binary forms, with or without
modification, are permitted provided that the following conditions are met:

1. Redistributions of source code must retain the above copyright notice,
   this list of conditions and the following disclaimer.
2. Redistributions in binary form must reproduce the above copyright notice,
   this list of conditions and the following disclaimer in the documentation
   and/or other materials provided with the distribution.
3. Neither the name of the author nor the names of its contributors
   may be used to endorse or promote products derived from this software
   without specific prior written permission.

THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS"
AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE
IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE
ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT OWNER OR CONTRIBUTORS BE
LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR
CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF
SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS
INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN
CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE)
ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE
POSSIBILITY OF SUCH DAMAGE.
"""


def place_names():
    """The place names of the hanja dictionary: its entries marked 지명
    (word:hanja:지명), of two syllables or more."""
    names = set()
    with open(HANJA, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(":")
            if len(fields) == 3 and fields[2] == "지명" and len(fields[0]) >= 2:
                names.add(unicodedata.normalize("NFC", fields[0]))
    return sorted(names)


def read_rules(path, endings):
    """The suffix rules of each flag, grouped by their condition:
    {flag: {condition: [(strip, add)]}}. A rule whose added text carries
    continuation flags (a second suffix on the first; an alias of AF, as
    the dictionary's flags are) also stands for the rule it makes with each
    of theirs that adds to that text without stripping, where the two
    together add one of the common endings: only those weigh enough to
    count, and the others would be millions."""
    aliases = read_aliases(path)
    rules = collections.defaultdict(lambda: collections.defaultdict(list))
    continued = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            p = line.split()
            if len(p) >= 5 and p[0] == "SFX":
                strip = "" if p[2] == "0" else p[2]
                add, _, flags = p[3].partition("/")
                add = "" if add == "0" else add
                rules[p[1]][p[4]].append((strip, add))
                if flags.isdigit():
                    continued.append((p[1], p[4], strip, add, aliases[int(flags)]))
    for flag, condition, strip, add, seconds in continued:
        plain = plain_ending(add)
        wanted = {e[len(plain):] for e in endings if e.startswith(plain) and e != plain}
        made = set()
        for second in seconds:
            for condition2, pairs in rules.get(second, {}).items():
                if condition2 != "." and not re.search("(?:" + condition2 + ")$", add):
                    continue
                made.update(add + add2 for strip2, add2 in pairs if not strip2 and add2 in wanted)
        rules[flag][condition].extend((strip, a) for a in sorted(made))
    return rules


def read_aliases(path):
    """AF lines after the count line, in order: alias n is the n-th."""
    sets = [None]
    seen_count = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            p = line.split()
            if len(p) == 2 and p[0] == "AF":
                if not seen_count:
                    seen_count = True  # "AF 68": how many follow
                    continue
                sets.append(p[1].split(","))
    return sets


def web_words():
    """The Korean words of tesseract-ocr-kor's word list (words collected
    from the web, each a form as written: 만나자, 맛있어요), taken out of its
    traineddata with tesseract-ocr's tools."""
    with tempfile.TemporaryDirectory() as tmp:
        prefix = os.path.join(tmp, "kor.")
        subprocess.run(["combine_tessdata", "-u", TESSDATA, prefix], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out = os.path.join(tmp, "words.txt")
        subprocess.run(["dawg2wordlist", prefix + "lstm-unicharset", prefix + "lstm-word-dawg",
                        out], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out, encoding="utf-8") as f:
            words = [syllables(line.strip()) for line in f]
    return sorted({w for w in words if w is not None})


def token(syllable):
    return 1 + ord(syllable) - FIRST_SYLLABLE


def syllables(word):
    """The word composed to syllables, when it is made of Hangul syllables
    only, else None."""
    s = unicodedata.normalize("NFC", word)
    if not s or any(not (FIRST_SYLLABLE <= ord(c) < FIRST_SYLLABLE + SYLLABLES) for c in s):
        return None
    return s


def ending_key(text):
    """An entry of common_endings.txt in the dictionary's decomposed form."""
    if text and text[0] in COMPAT_FINAL:
        return COMPAT_FINAL[text[0]] + unicodedata.normalize("NFD", text[1:])
    return unicodedata.normalize("NFD", text)


# A rule that puts an ending beginning with 어, 아 or 여 on a stem ending
# in a vowel often contracts the two (하 + 여서 -> 해서, 되 + 었다 -> 됐다):
# it adds the contracted vowel alone. These vowels stand for that 어.
CONTRACTED = set("\u1161\u1162\u1165\u1167\u116a\u116b\u116f\u1170")


def plain_ending(add):
    """The ending a suffix rule adds, with a contracted vowel written as
    the 어 it stands for (ᅢ서 -> 어서), as common_endings.txt lists it."""
    if add and add[0] in CONTRACTED:
        return "\u110b\u1165" + add[1:]
    return add


def read_list(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if line:
                entries.append(line.split())
    return entries


def is_whole_syllables(jamo):
    """Whether a jamo string composes to whole syllables: an initial first
    and nothing left over."""
    return bool(jamo) and "\u1100" <= jamo[0] <= "\u1112" and syllables(jamo) is not None


def count_forms(aliases, rules, entries, endings):
    """Weighted syllable unigram and bigram counts over the word forms.

    Three kinds of forms are counted:
    - every entry as it stands;
    - every entry with each suffix rule of its flags that adds one of the
      common endings, applied exactly (a rule may change the stem's last
      two syllables, and its condition looks at most at the final of the
      syllable before them), so the junction of stem and ending counts;
    - every other suffix rule that leaves whole syllables after the stem,
      as its added syllables alone (they open no word, they end one),
      once for each entry whose flags carry it.
    Stems that share their flags and their last syllables share the forms
    the common endings give them, so those are worked out once a group.
    """
    unigram = collections.Counter()
    bigram = collections.Counter()
    trigram = collections.Counter()
    compiled = {}

    def matches(condition, text):
        if condition == ".":
            return True
        r = compiled.get(condition)
        if r is None:
            r = compiled[condition] = re.compile("(?:" + condition + ")$")
        return r.search(text) is not None

    def add_bigrams(tokens, weight, context=()):
        """Counts tokens, each after the ones before it; context: tokens
        before the first, counted only as what it follows."""
        seq = list(context) + tokens
        first = len(context)
        for i in range(first, len(seq)):
            unigram[seq[i]] += weight
            if i >= 1:
                bigram[(seq[i - 1], seq[i])] += weight
            if i >= 2:
                trigram[(seq[i - 2], seq[i - 1], seq[i])] += weight

    common = {flag: {c: [(s, a) for s, a in pairs if plain_ending(a) in endings]
                     for c, pairs in by_condition.items()}
              for flag, by_condition in rules.items()}
    tails_of = {}

    def tails(alias, last, before):
        d = unicodedata.normalize("NFD", last)
        found = collections.Counter()
        for flag in aliases[alias] if alias else ():
            for condition, pairs in common.get(flag, {}).items():
                if not pairs or not matches(condition, before + d):
                    continue
                for strip, add in pairs:
                    if strip and not d.endswith(strip):
                        continue
                    form = syllables(d[: len(d) - len(strip)] + add)
                    if form is not None:
                        found[form] += endings[plain_ending(add)]
        return [[token(c) for c in form] + [BOUNDARY] for form, w in found.items() for _ in [w]], \
            [w for w in found.values()]

    entries_with_flag = collections.Counter()
    for word, alias, weight in entries:
        s = syllables(word)
        if s is None:
            continue
        for flag in aliases[alias] if alias else ():
            entries_with_flag[flag] += weight
        tokens = [token(c) for c in s]
        add_bigrams(tokens + [BOUNDARY], BARE_WEIGHT * weight, [BOUNDARY])
        k = min(2, len(s))
        before = unicodedata.normalize("NFD", s[-3])[-1:] if len(s) > 2 else ""
        key = (alias, s[len(s) - k:], before)
        if key not in tails_of:
            tails_of[key] = tails(*key)
        prefix = [BOUNDARY] + tokens[: len(tokens) - k]
        for tail, w in zip(*tails_of[key]):
            add_bigrams(prefix + tail, w * weight)

    for flag, by_condition in rules.items():
        n = entries_with_flag.get(flag, 0)
        if not n:
            continue
        for pairs in by_condition.values():
            for strip, add in pairs:
                if plain_ending(add) in endings or (strip and not is_whole_syllables(strip)):
                    continue
                if is_whole_syllables(add):
                    add_bigrams([token(c) for c in syllables(add)] + [BOUNDARY],
                                OTHER_FORM_WEIGHT * n)
    return unigram, bigram, trigram


def cost(p):
    return min(255, max(0, round(-math.log(p) * UNIT)))


def slot_of(key, bits):
    return ((key * HASH_MULTIPLIER) & 0xFFFFFFFFFFFFFFFF) >> (64 - bits)


def fingerprint(key):
    f = (((key * HASH_MULTIPLIER) & 0xFFFFFFFFFFFFFFFF) >> 16) & 0xFFFF
    return f or 1


def build_tables(unigram, bigram, trigram, web_only):
    """The cost tables that model_data.cpp holds (see model.h)."""
    trigram = {k: n for k, n in trigram.items() if n >= MIN_TRIGRAM}
    bigram = {k: n for k, n in bigram.items() if n >= MIN_BIGRAM or k not in web_only}
    context = collections.Counter()
    for (a, b, _), n in trigram.items():
        context[(a, b)] += n
    total = sum(unigram.values())
    p_uni = [(unigram.get(t, 0) + 0.5) / (total + 0.5 * TOKENS) for t in range(TOKENS)]
    unigram_cost = [cost(p) for p in p_uni]
    unigram_cost[TOKENS - 1] = 255
    backoff_cost = [cost(K2 / (unigram.get(t, 0) + K2)) for t in range(TOKENS)]

    def p_bi(a, b):
        return (bigram.get((a, b), 0) + K2 * p_uni[b]) / (unigram.get(a, 0) + K2)

    bigram_prints = [0] * (1 << BIGRAM_BITS)
    bigram_cost = [0] * (1 << BIGRAM_BITS)
    bigram_backoff = [0] * (1 << BIGRAM_BITS)
    for (a, b), n in sorted(bigram.items()):
        key = a * TOKENS + b
        slot = slot_of(key, BIGRAM_BITS)
        while bigram_prints[slot]:
            slot = (slot + 1) % len(bigram_prints)
        bigram_prints[slot] = fingerprint(key)
        bigram_cost[slot] = cost(p_bi(a, b))
        c = context.get((a, b), 0)
        bigram_backoff[slot] = cost(K3 / (c + K3)) if c else 0

    trigram_prints = [0] * (1 << TRIGRAM_BITS)
    trigram_cost = [0] * (1 << TRIGRAM_BITS)
    for (a, b, c), n in sorted(trigram.items()):
        key = (a * TOKENS + b) * TOKENS + c
        slot = slot_of(key, TRIGRAM_BITS)
        while trigram_prints[slot]:
            slot = (slot + 1) % len(trigram_prints)
        trigram_prints[slot] = fingerprint(key)
        trigram_cost[slot] = cost((n + K3 * p_bi(b, c)) / (context[(a, b)] + K3))
    return {
        "unigram_cost": ("std::uint8_t", unigram_cost),
        "backoff_cost": ("std::uint8_t", backoff_cost),
        "bigram_prints": ("std::uint16_t", bigram_prints),
        "bigram_cost": ("std::uint8_t", bigram_cost),
        "bigram_backoff": ("std::uint8_t", bigram_backoff),
        "trigram_prints": ("std::uint16_t", trigram_prints),
        "trigram_cost": ("std::uint8_t", trigram_cost),
    }, len(bigram), len(trigram)


def write_cpp(path, tables, counts):
    per_line = {"std::uint8_t": 24, "std::uint16_t": 16, "std::uint32_t": 10}
    out = []
    out.append("// Generated by src/model/gen/make_model.py from /usr/share/hunspell/ko.dic")
    out.append("// and ko.aff (Debian's hunspell-ko 0.7.92), the word list of Debian's")
    out.append("// tesseract-ocr-kor 4.1.0, the place names of libhangul-data's hanja.txt,")
    out.append("// common_endings.txt, common_words.txt, extra_words.txt, proper_names.txt")
    out.append("// and talk_endings.txt; do not edit: rerun the script (its header says how).")
    out.append(f"// {counts[0]} bigrams, {counts[1]} trigrams; the layout is model.h's.")
    out.append("//")
    for line in (LICENCE + "\n" + WEB_LICENCE + "\n" + PLACE_LICENCE).rstrip("\n").split("\n"):
        out.append(("// " + line).rstrip())
    out.append("")
    out.append('#include "model/model.h"')
    out.append("")
    out.append("namespace yv::natural_model {")
    out.append("")
    out.append("// clang-format off")
    for name, (ctype, values) in tables.items():
        out.append(f"const {ctype} {name}[{len(values)}] = {{")
        n = per_line[ctype]
        for i in range(0, len(values), n):
            out.append("    " + ",".join(str(v) for v in values[i:i + n]) + ",")
        out.append("};")
    out.append("// clang-format on")
    out.append("")
    out.append("}  // namespace yv::natural_model")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--dump")
    args = ap.parse_args()
    for path, package in ((DIC, "hunspell-ko"), (AFF, "hunspell-ko"),
                          (TESSDATA, "tesseract-ocr tesseract-ocr-kor"),
                          (HANJA, "libhangul-data")):
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: apt-get install {package}")

    aliases = read_aliases(AFF)
    endings = {}
    for text, weight in read_list(os.path.join(HERE, "common_endings.txt")):
        endings[ending_key(text)] = endings.get(ending_key(text), 0.0) + float(weight)
    rules = read_rules(AFF, endings)

    common = {}
    for word, weight in read_list(os.path.join(HERE, "common_words.txt")):
        common[unicodedata.normalize("NFC", word)] = float(weight)
    entries = []
    noun_alias = None
    found = set()
    with open(DIC, encoding="utf-8") as f:
        next(f)  # the count
        for line in f:
            word, _, flags = line.strip().partition("/")
            alias = int(flags) if flags.isdigit() else 0
            if alias and FORBIDDEN in aliases[alias]:
                continue  # a misspelling the dictionary lists to reject it
            composed = unicodedata.normalize("NFC", word)
            weight = common.get(composed, 1.0)
            found.add(composed)
            entries.append((word, alias, weight))
            if composed == "컴퓨터":
                noun_alias = alias
    for name in ("extra_words.txt", "proper_names.txt"):
        for (word,) in read_list(os.path.join(HERE, name)):
            entries.append((unicodedata.normalize("NFD", word), noun_alias, EXTRA_WORD_WEIGHT))
    for word in place_names():
        entries.append((unicodedata.normalize("NFD", word), noun_alias, PLACE_NAME_WEIGHT))
    for word, weight in common.items():
        if word not in found:
            entries.append((unicodedata.normalize("NFD", word), noun_alias, weight))
    talk = tuple(e for (e,) in read_list(os.path.join(HERE, "talk_endings.txt")))

    unigram, bigram, trigram = count_forms(aliases, rules, entries, endings)
    # The web words count as they stand; the bigrams that only one or two
    # of them give would fill the table for little (see MIN_BIGRAM).
    known = set(bigram)
    for word in web_words():
        tokens = [token(c) for c in word] + [BOUNDARY]
        weight = TALK_WORD_WEIGHT if word.endswith(talk) and word not in talk else WEB_WORD_WEIGHT
        seq = [BOUNDARY] + tokens
        for i in range(1, len(seq)):
            unigram[seq[i]] += BARE_WEIGHT * weight
            bigram[(seq[i - 1], seq[i])] += BARE_WEIGHT * weight
            if i >= 2:
                trigram[(seq[i - 2], seq[i - 1], seq[i])] += BARE_WEIGHT * weight
    web_only = set(bigram) - known
    print(f"{len(entries)} entries, {len(unigram)} syllables, {len(bigram)} bigrams, "
          f"{len(trigram)} trigrams", file=sys.stderr)
    if args.dump:
        with open(args.dump, "w") as f:
            json.dump({"unigram": list(unigram.items()),
                       "bigram": [[a, b, c] for (a, b), c in bigram.items()],
                       "trigram": [[a, b, c, n] for (a, b, c), n in trigram.items()]}, f)
    tables, bigrams, trigrams = build_tables(unigram, bigram, trigram, web_only)
    write_cpp(args.out, tables, (bigrams, trigrams))
    print(f"wrote {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
