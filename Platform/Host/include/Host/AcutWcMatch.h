#pragma once
// The host's wildcard matching of names.
//
// A pattern is one or more alternatives separated by ',' (the text matches
// when any alternative does). Within an alternative:
//   *        any run of characters, the empty run included
//   ?        any one character
//   #        any one decimal digit
//   @        any one letter (ASCII letters, and the letters and ideographs
//            of other scripts: any character above U+00BF that is not
//            punctuation of the CJK or full-width blocks)
//   .        any one character that is neither a digit nor a letter
//   [...]    any one of the enclosed characters; "a-f" is a range; a ']'
//            right after the '[' and a '-' at either end are literal
//   [~...]   any one character not enclosed
//   ~        at the start of an alternative: the text must NOT match the rest
//   `        the next character is taken literally ("`," "`*" "``")
// Characters are whole UTF-8 code points ("?" matches one Chinese
// character). An unclosed '[' is a literal '['; a lone trailing '`' is a
// literal '`'. The empty pattern matches only the empty text.
#include "Host/AdsDef.h"

// RTNORM when `string` matches `pattern` (letters compared exactly, as the
// host's acutWcMatch does), else RTERROR (also for a null argument).
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);
// The same, with ASCII letters folded when ignoreCase is true: the way the
// host matches symbol and class names (layers, entity types, applications).
int acutWcMatchEx(const ACHAR* string, const ACHAR* pattern, bool ignoreCase);
