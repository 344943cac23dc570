// The one argument parser of the subcommands.
#include "cli/arguments.h"

#include "cli/quoted_name.h"

namespace quillery {
namespace {

const OptionSpec* FindSpec(std::initializer_list<OptionSpec> specs, std::string_view name) {
    for (const OptionSpec& spec : specs) {
        if (spec.name == name || (!spec.shortName.empty() && spec.shortName == name)) return &spec;
    }
    return nullptr;
}

}  // namespace

bool ParsedArguments::Has(std::string_view name) const {
    for (const GivenOption& option : options)
        if (option.name == name) return true;
    return false;
}

std::optional<std::string> ParsedArguments::Value(std::string_view name) const {
    std::optional<std::string> value;
    for (const GivenOption& option : options)
        if (option.name == name) value = option.value;
    return value;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args, std::initializer_list<OptionSpec> specs) {
    ParsedArguments parsed;
    bool inOptions = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!inOptions || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            inOptions = false;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            return parsed;
        }
        const bool isLong = arg[1] == '-';
        // --name=value, or -oVALUE for a short option.
        const size_t nameEnd = isLong ? arg.find('=') : 2;
        const std::string name = arg.substr(0, nameEnd);
        const OptionSpec* spec = FindSpec(specs, name);
        if (spec == nullptr) {
            parsed.problem = "unknown option " + QuotedName(isLong ? name : arg);
            return parsed;
        }
        const bool attached = nameEnd != std::string::npos && nameEnd < arg.size();
        std::string value;
        if (spec->takesValue) {
            if (attached) {
                value = arg.substr(isLong ? nameEnd + 1 : nameEnd);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                parsed.problem = std::string(name) + " needs a value";
                return parsed;
            }
        } else if (attached) {
            parsed.problem = std::string(spec->name) + " takes no value";
            return parsed;
        }
        parsed.options.push_back({std::string(spec->name), std::move(value)});
    }
    return parsed;
}

int AnswerHelp(std::FILE* out, std::string_view usage) {
    const bool written = std::fwrite(usage.data(), 1, usage.size(), out) == usage.size();
    return written && std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

int BadUsage(std::FILE* err, std::string_view command, std::string_view problem) {
    std::fprintf(err, "%.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
                 static_cast<int>(problem.size()), problem.data());
    return 2;
}

}  // namespace quillery
