// The one argument parser of the subcommands: options as --name=value or
// --name value, short options as -o VALUE or -oVALUE, flags without values,
// --help and -h, and "--" ending the options; and the common answers to
// --help and to bad usage.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// One option a subcommand knows: its long name ("--mode"), an optional short
// name ("-o"), and whether it takes a value.
struct OptionSpec {
    std::string_view name;
    std::string_view shortName = {};
    bool takesValue = false;
};

// One option as given, under its long name.
struct GivenOption {
    std::string name;
    std::string value;
};

struct ParsedArguments {
    bool help = false;                  // --help or -h came first
    std::vector<GivenOption> options;   // in the order given
    std::vector<std::string> operands;  // everything else, "-" included
    std::string problem;                // empty when the arguments parsed

    bool Ok() const { return problem.empty(); }
    bool Has(std::string_view name) const;
    // The last value given for the option, as the last one given wins.
    std::optional<std::string> Value(std::string_view name) const;
};

ParsedArguments ParseArguments(const std::vector<std::string>& args, std::initializer_list<OptionSpec> specs);

// Writes a subcommand's usage to out: status 0, or 1 when it cannot be written.
int AnswerHelp(std::FILE* out, std::string_view usage);

// Reports bad usage as one line naming the problem: status 2.
int BadUsage(std::FILE* err, std::string_view command, std::string_view problem);

}  // namespace quillery
