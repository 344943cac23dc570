// The headless "quillery compile": listing text, as "quillery list
// --mode=text --line-numbers=off --dots=off --tabs=on --bold=off --xref=off
// --utf8" writes it, compiled into a macro file. And the pieces "quillery
// edit" shares with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro_compiler.h"

namespace quillery {

// Runs "quillery compile SOURCE... [-o MACRO] [--product=P] [--description=TEXT]
// [--force] [--strict] [--max-errors=N]" with the arguments after the command
// word. Each SOURCE becomes the macro named like it with the extension .WPM,
// or MACRO with one SOURCE. Messages "FILE:LINE:COLUMN: error|warning: ..." on
// err, compiling stopped after N errors (20); a source with an error, or too
// long to make a macro (refused unread), writes nothing. 0 all compiled, 1 any failed, 2 bad usage.
int RunCompileCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The characters of UTF-8 source text with their code page 437 bytes.
std::vector<SourceCharacter> SourceCharacters(std::string_view utf8);

// Writes the messages as FILE:LINE:COLUMN: error|warning: TEXT lines (UTF-8).
void PrintCompileMessages(std::FILE* err, const std::string& file, const std::vector<CompileMessage>& messages);

// The macro at dosPath listed as compile reads it; false with why otherwise.
bool ListAsSource(const std::string& dosPath, std::string& utf8, std::string& why);

}  // namespace quillery
