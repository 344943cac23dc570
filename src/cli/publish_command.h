// The headless "quillery publish" command: a static web site of a macro
// collection, and "quillery list --mode=html", one macro's page.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace quillery {

// Runs "quillery publish" with the arguments after the command word; returns
// the exit status (0 all published, 1 a macro or a file failed, 2 bad usage).
// progress, when not null, takes a progress line now and then (a terminal).
int RunPublishCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, std::FILE* progress);
int RunPublishCommand(const std::vector<std::string>& args);

// "quillery list --mode=html MACRO": the macro's page on out, without the
// links that only a site has.
int RunHtmlPageCommand(const ParsedArguments& parsed, std::FILE* out, std::FILE* err);

}  // namespace quillery
