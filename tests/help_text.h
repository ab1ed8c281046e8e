// The help text that -? writes, as the tests expect it, byte for byte.
#ifndef YVTS_TESTS_HELP_TEXT_H_
#define YVTS_TESTS_HELP_TEXT_H_

#include <string>

namespace yv::test {

// The literals join into one string, so the blank line at the end, the column spacing and the
// spelling all count when output is compared with it. Being inline, it can be included by several
// test sources of one program without a duplicate definition. Any change to the program's help
// must be repeated here exactly.
inline const std::string help_text =
    "YVTS .. YV to TESSERAN-Hangeul Generator - ed 1.41, 1996/6\n"
    "function: scans YV-Roman, draws TESSERAN hangeul to stdout\n"
    "\n"
    "syntax:   YVTS  i bu-bun-i TESSERAN han-geul-ro phyo-si-doen-da\n"
    "    or    YVTS  <inyvfile.txt  >tesseranfile.txt\n"
    "\n"
    "options ( -opt and //opt are identical in command line ):\n"
    "      //?                help and exit.\n"
    "      //trans            input is translated.          default\n"
    "      //notrans          input is not translated.\n"
    "\n"
    "      Other options are identical with other YVxx utils\n"
    "\n"
    "Acknowledgments:\n"
    "      Basic idea to draw Hangeuls in JIS charactors,\n"
    "      owed to those who first drew Hangul with Japanese type;\n"
    "      this program is an independent implementation of it.\n"
    "\n";

}  // namespace yv::test

#endif  // YVTS_TESTS_HELP_TEXT_H_
