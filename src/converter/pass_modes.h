// Directive pass modes: after a directive line has been applied, whether
// the line itself is dropped or passed to the output unconverted.
#ifndef YVTS_CONVERTER_PASS_MODES_H_
#define YVTS_CONVERTER_PASS_MODES_H_

namespace yv {

// The converter's own directives and those shared with its sibling tools;
// null-ended. In the mode optdft their lines are dropped.
extern const char* const converter_keywords[];
extern const char* const common_keywords[];

// 1 when text begins with a keyword of the list (in any case), else 0.
int match_keyword_list(const char* text, const char* const* list);

// 1 when the directive text (what follows the "//") is one of the
// converter's own or the shared directives.
int is_own_directive(const char* text);

// Whether the directive line with this text reaches the output under the
// pass mode optmode.
bool directive_passes(int optmode, const char* text);

}  // namespace yv

#endif  // YVTS_CONVERTER_PASS_MODES_H_
