// Directive pass modes: after a directive line has been applied, whether
// the line itself is dropped or passed to the output unconverted.
#ifndef YVTS_CONVERTER_PASS_MODES_H_
#define YVTS_CONVERTER_PASS_MODES_H_

#include "settings/settings.h"

namespace yv {

// Whether the directive text (what follows the "//") begins, in any case,
// with one of the converter's own directives or of those shared with its
// sibling tools (the option words' table says which they are). In the mode
// optdft their lines are dropped.
bool is_own_directive(const char* text);

// Whether the directive line with this text reaches the output under the
// pass mode optmode.
bool directive_passes(Optmode optmode, const char* text);

}  // namespace yv

#endif  // YVTS_CONVERTER_PASS_MODES_H_
