// File names in the messages of the command line, quoted so that no byte of a
// name can drive the terminal or break a line, and read back from that form.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// The name as the messages print it: unchanged when it is printable UTF-8
// (and does not itself start with "$'"), otherwise in the shell's $'...'
// form, as ls quotes: control bytes (C0, DEL, C1), bytes that are not UTF-8
// and the characters that reorder or break lines become escapes (\n, \t,
// \xHH ...), a backslash and a quote are escaped. A shell reads it back to
// the same bytes, and so does UnquotedName.
std::string QuotedName(std::string_view name);

// The name a text printed by QuotedName stands for: a text that starts with
// "$'" is read as one $'...' word of the shell (escapes \a \b \e \f \n \r \t
// \v \\ \' \" \? \xH[H] \N[NN]); any other text is the name itself. False
// when a $'...' text is not closed, has something after its closing quote,
// holds an unknown escape or stands for a name with a NUL byte.
bool UnquotedName(std::string_view text, std::string& name);

}  // namespace quillery
