// The headless "quillery describe --set" and "--set-from".
#include "cli/describe_set.h"

#include <cstring>
#include <fstream>

#include "cli/error_reason.h"
#include "cli/list_command.h"
#include "cli/quoted_name.h"
#include "dos/dos.h"
#include "macro/description_rewrite.h"
#include "ui/cp437.h"

namespace quillery {
namespace {

using Outcome = DescriptionRewrite::Outcome;

// Changes descriptions, either one text for all the macros named or a name and text from each line
// of a file. RunDescribeSet validates the options and picks the form; both forms convert the text
// with DescriptionFromUtf8 and rewrite through SetOne, which reports its own failures. The macros
// are handled independently, so those already rewritten stay so when a later one fails.
struct SetOptions {
    bool fromFile = false;
    std::string text;      // --set
    std::string listFile;  // --set-from
    std::vector<std::string> macros;
};

// Needs at least one parsed option, as options[0] is read without a test; RunDescribeCommand calls
// this way only when there is one.
bool TakeSetOptions(const ParsedArguments& parsed, SetOptions& options, std::string& error) {
    // The count covers both options together, so one --set plus one --set-from is refused as well.
    if (parsed.options.size() > 1) {
        error = "--set and --set-from are given more than once";
        return false;
    }
    options.fromFile = parsed.options[0].name == "--set-from";
    (options.fromFile ? options.listFile : options.text) = parsed.options[0].value;
    options.macros = parsed.operands;
    if (options.fromFile && !options.macros.empty()) {
        error = "--set-from takes the macros from its file, not from the command line";
        return false;
    }
    if (!options.fromFile && options.macros.empty()) {
        error = "no macro given";
        return false;
    }
    return true;
}

// Pads to four digits and lets longer values grow: a tab gives U+0009. The longest result, "U+"
// with eight digits and the end byte, takes 11 of the 16 bytes.
std::string CodePoint(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// Rewrites one macro's description; false (reported) when it was not.
bool SetOne(const std::string& arg, const std::string& text, std::FILE* err) {
    std::string dosPath;
    if (const uint16_t error = CommandLinePath(arg, dosPath); error != dos::kOk) {
        ReportNamed(err, "quillery", arg, ErrorReason(error));
        return false;
    }
    const DescriptionRewrite result = RewriteDescriptionPacket(dosPath, text);
    if (result.Ok()) return true;
    ReportNamed(err, "quillery", arg, RewriteRefusalReason(result, dosPath, "description not changed"));
    return false;
}

// Returns 2 when the list cannot be opened, and 1 when a line or a macro failed; bad lines are
// reported by number and skipped.
int SetFromFile(const std::string& listFile, std::FILE* err) {
    std::ifstream in(listFile, std::ios::binary);
    if (!in) {
        ReportNamed(err, "quillery describe", listFile, std::strerror(errno));
        return 2;
    }
    int status = 0;
    std::string line;
    // The number advances in the loop header, so blank and refused lines count too and messages
    // match what an editor shows.
    for (unsigned number = 1; std::getline(in, line); ++number) {
        // getline strips only the line feed, so a file with CR LF endings leaves a carriage return
        // that would be refused as a control character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto bad = [&](const std::string& why) {
            std::fprintf(err, "quillery: %s:%u: %s\n", QuotedName(listFile).c_str(), number, why.c_str());
            status = 1;
        };
        // Only the first tab separates. A second one stays in the text, where DescriptionFromUtf8
        // refuses it.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) {
            bad("not NAME<TAB>TEXT");
            continue;
        }
        std::string name, text, why;
        // Undoes the quoting that describe applies to names in its output, so that output can
        // serve as input here.
        if (!UnquotedName(line.substr(0, tab), name)) {
            bad("the name is not a well-formed $'...' text");
            continue;
        }
        if (!DescriptionFromUtf8(line.substr(tab + 1), text, why)) {
            bad(why);
            continue;
        }
        if (!SetOne(name, text, err)) status = 1;
    }
    // The loop ends alike at the end of the file and on a read error; only bad() tells them apart.
    if (in.bad()) {
        ReportNamed(err, "quillery describe", listFile, "reading failed");
        status = 1;
    }
    return status;
}

}  // namespace

// The caller supplies the closing words for refusals that left the macro alone, as SetOne does
// with "description not changed". Done gives an empty string.
std::string RewriteRefusalReason(const DescriptionRewrite& result, const std::string& dosPath,
                                 const std::string& unchanged) {
    switch (result.outcome) {
        case Outcome::Done: return {};
        case Outcome::OpenFailed: return FileErrorReason(result.error, dosPath);
        case Outcome::NotWordPerfect: return "not a WordPerfect file";
        case Outcome::Encrypted: return "encrypted macro, " + unchanged;
        case Outcome::OtherLayout: return "unusual layout, " + unchanged;
        case Outcome::TooLong: return "description longer than 39 characters";
        case Outcome::ReadFailed: return "reading failed, file unchanged: " + ErrorReason(result.error);
        case Outcome::WriteFailed: return "writing failed, file unchanged: " + ErrorReason(result.error);
        case Outcome::CloseFailed: return "closing failed, file unchanged: " + ErrorReason(result.error);
        case Outcome::AttributesLost:
            return "description written, but its attributes were not kept: " + ErrorReason(result.error);
    }
    return {};
}

// Checks, converts and trims the text. cp437 is assigned only on success; on failure why says what
// was wrong.
bool DescriptionFromUtf8(const std::string& utf8, std::string& cp437, std::string& why) {
    std::string out;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        if (!ui::DecodeUtf8(utf8, pos, cp)) {
            why = "the text is not valid UTF-8";
            return false;
        }
        uint8_t byte = 0;
        // Tested before the conversion, so a control character is named as such whatever the code
        // page lookup would make of it.
        if (cp < 0x20 || cp == 0x7F) {
            why = "the text holds the control character " + CodePoint(cp);
            return false;
        }
        if (!ui::UnicodeToCp437(cp, byte)) {
            why = "code page 437 has no " + CodePoint(cp) + " for the text";
            return false;
        }
        out.push_back(static_cast<char>(byte));
    }
    // Trims spaces at both ends: for "  AB " first is 2 and the last is 3, which keeps 2
    // characters. Text of spaces alone becomes empty and is accepted. The length is measured
    // afterwards, in code page bytes, so outer spaces do not count towards the limit.
    const size_t first = out.find_first_not_of(' ');
    out = first == std::string::npos ? std::string() : out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out.size() > kRewrittenDescriptionMax) {
        why = "the text is longer than 39 characters";
        return false;
    }
    cp437 = std::move(out);
    return true;
}

int RunDescribeSet(const ParsedArguments& parsed, std::FILE* err) {
    SetOptions options;
    std::string error;
    if (!TakeSetOptions(parsed, options, error)) return BadUsage(err, "quillery describe", error);
    if (options.fromFile) return SetFromFile(options.listFile, err);

    std::string text, why;
    // Converted once before any macro is opened, so unusable text is bad usage and changes
    // nothing.
    if (!DescriptionFromUtf8(options.text, text, why)) {
        return BadUsage(err, "quillery describe", why);
    }
    int status = 0;
    for (const std::string& arg : options.macros)
        if (!SetOne(arg, text, err)) status = 1;
    return status;
}

}  // namespace quillery
