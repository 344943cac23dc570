// The headless "quillery compile" command.
#include "cli/compile_command.h"

#include <array>
#include <optional>

#include "cli/describe_set.h"
#include "cli/error_reason.h"
#include "cli/quoted_name.h"
#include "cli/list_command.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/replacing_write.h"
#include "frame/config.h"
#include "listing/list_run.h"
#include "listing/memory_destination.h"
#include "macro/macro_image.h"
#include "macro/macro_writer.h"
#include "ui/cp437.h"

namespace quillery {

namespace {

// Compiles listing text into macro files and supplies the conversions in both directions that go
// with it. ParseArgs fills a CompileArgs that all sources share, and CompileOne then takes each
// source through path resolution, reading, compiling and writing; a failure is reported there and
// the next source still gets its turn. Nothing is written until the whole body has compiled, and
// the write goes through a ReplacingWrite that is committed last. SourceCharacters and
// PrintCompileMessages serve that path, while ListAsSource goes the other way and lists a macro
// into memory as text the compiler reads.
struct Product {
    std::string_view word;
    uint8_t type;
};
// The words are matched exactly, case included. The error text in ParseArgs repeats them and has
// to be kept in step.
constexpr Product kProducts[] = {{"wp", 1}, {"dr", 15}, {"editor", 7}, {"shell", 2}, {"planperfect", 9}};

// The options of one run, applied to each source alike. maxErrors takes its default from
// CompileOptions, so the number is kept in one place.
struct CompileArgs {
    std::vector<std::string> sources;
    std::optional<std::string> output;
    uint8_t productType = 1;
    std::string description;  // code page 437
    bool force = false;
    bool strict = false;
    size_t maxErrors = CompileOptions{}.maxErrors;
};

// A count written in decimal digits, at most 9 of them.
bool ParseCount(std::string_view text, size_t& count) {
    // Nine digits give at most 999999999, which fits 32 bits, so the sum below cannot overflow. On
    // failure count may hold a partial value: "12x" leaves 12, so callers must not use it after
    // false.
    if (text.empty() || text.size() > 9) return false;
    count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

// Fills a from the arguments, or returns false with error set at the first problem. Options and
// sources may be mixed in any order, and a repeated option overrides the earlier one.
bool ParseArgs(const std::vector<std::string>& args, CompileArgs& a, std::string& error) {
    bool options = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Sources are picked out first: after "--" everything is one, and "-" alone is a name as
        // well. The empty test must come before arg[0] is compared.
        if (!options || arg.empty() || arg[0] != '-' || arg == "-") {
            a.sources.push_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--force" || arg == "--strict") {
            (arg == "--force" ? a.force : a.strict) = true;
        } else if (arg == "-o") {
            if (i + 1 == args.size()) {
                error = "-o needs a macro name";
                return false;
            }
            // The next word is taken whatever it looks like, even with a leading dash, and the
            // increment keeps the loop from reading it again as a source.
            a.output = args[++i];
        } else if (arg.rfind("--product=", 0) == 0) {
            const std::string_view word = std::string_view(arg).substr(10);
            bool found = false;
            for (const Product& p : kProducts) {
                if (p.word == word) {
                    a.productType = p.type;
                    found = true;
                }
            }
            if (!found) {
                error = "unknown product " + std::string(word) + " (wp, dr, editor, shell, planperfect)";
                return false;
            }
        } else if (arg.rfind("--max-errors=", 0) == 0) {
            if (!ParseCount(std::string_view(arg).substr(13), a.maxErrors)) {
                error = "--max-errors needs a number (0: no limit)";
                return false;
            }
        } else if (arg.rfind("--description=", 0) == 0) {
            std::string why;
            // Converted while parsing, so text that code page 437 lacks, or that is too long, is
            // bad usage before any source is opened.
            if (!DescriptionFromUtf8(arg.substr(14), a.description, why)) {
                error = "--description: " + why;
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (a.sources.empty()) {
        error = "no source given";
        return false;
    }
    // Several sources would all be written to the one name, so this is refused before any is
    // compiled.
    if (a.output && a.sources.size() > 1) {
        error = "-o takes one source";
        return false;
    }
    return true;
}

// The source's name (as typed, or a DOS path) with the extension .WPM in place of its own.
std::string MacroNameFor(const std::string& source) {
    const size_t nameAt = source.find_last_of("/\\:") + 1;  // 0 when there is no directory part
    const size_t dot = source.rfind('.');
    // The dot must lie beyond the first character of the name. "A.TXT" becomes "A.WPM"; in "A.B/C"
    // the name starts at 4 and the dot is at 1, so it becomes "A.B/C.WPM"; "D/.rc" has its dot at
    // the very start of the name and becomes "D/.rc.WPM".
    const bool extension = dot != std::string::npos && dot > nameAt;
    return (extension ? source.substr(0, dot) : source) + ".WPM";
}

// Reads the source whole; false with why, without reading it, when it is
// longer than limit bytes.
bool ReadSource(const std::string& dosPath, size_t limit, std::string& bytes, std::string& why) {
    dos::File file;
    uint32_t size = 0;
    uint16_t error = file.Open(dosPath, dos::OpenMode::Read);
    if (error == dos::kOk) error = file.Size(size);
    // Tested before the buffer is sized, so a huge file costs no memory.
    if (error == dos::kOk && size > limit) {
        // The size stops at 4 GB - 1.
        why = "too long to compile: " + std::to_string(size) + (size == UINT32_MAX ? " or more" : "") +
              " bytes (a source of more than " +
              std::to_string(limit) + " bytes cannot make a macro)";
        return false;
    }
    if (error == dos::kOk) {
        bytes.resize(size);
        size_t got = 0;
        if (size != 0) error = file.Read(bytes.data(), size, got);
        // Cuts the buffer to the bytes Read delivered, so no zero padding from the resize reaches
        // the compiler.
        bytes.resize(got);
    }
    if (error == dos::kOk) error = file.Close();
    if (error != dos::kOk) why = FileErrorReason(error, dosPath);
    return error == dos::kOk;
}

// Compiles one source into its macro; false after reporting why not.
bool CompileOne(const CompileArgs& a, const NameTable& names, const std::string& source, std::FILE* err) {
    const auto fail = [&](const std::string& why) {
        ReportNamed(err, "quillery compile", source, why);
        return false;
    };
    std::string sourcePath, macroPath;
    if (const uint16_t e = CommandLinePath(source, sourcePath); e != dos::kOk) return fail(ErrorReason(e));
    if (a.output) {
        if (const uint16_t e = CommandLinePath(*a.output, macroPath); e != dos::kOk) {
            ReportNamed(err, "quillery compile", *a.output, ErrorReason(e));
            return false;
        }
    } else {
        macroPath = MacroNameFor(sourcePath);
    }
    // Messages show the name as the user typed it, while macroPath holds the DOS path used for the
    // file work.
    const std::string shownMacro = a.output ? *a.output : MacroNameFor(source);
    CompileOptions options;
    options.productType = a.productType;
    options.strict = a.strict;
    options.maxErrors = a.maxErrors;
    // What a macro image may hold less the part before the body, which depends on the
    // description's length; a longer description leaves less room for code.
    options.maxBodyBytes = kMaxMacroImageSize - NewMacroBodyAt(a.description.size());
    std::string text, why;
    if (!ReadSource(sourcePath, MaxSourceBytes(options.maxBodyBytes), text, why)) return fail(why);
    // The macro's name is resolved once for the checks and the write.
    std::string macroHost;
    // The error is kept rather than reported at once: the checks that need macroHost are skipped,
    // the source is still compiled and its messages shown, and the write step then reports it.
    const uint16_t targetError = dos::WriteTarget(macroPath, macroHost);
    // Comes before the --force test, so --force cannot replace the source with its own macro. It
    // catches a source already named .WPM, since "A.WPM" maps to itself, and a matching -o.
    if (targetError == dos::kOk && dos::SameFileAsHost(sourcePath, macroHost))
        return fail("the macro " + shownMacro + " is the source itself");
    // Refuses before compiling, so no messages are printed for a macro that would not be written.
    // The directory test stands outside targetError, so a directory of that name is refused even
    // when the target did not resolve.
    if (!a.force && ((targetError == dos::kOk && dos::NameTakenHost(macroHost)) || dos::IsDirectory(macroPath))) {
        return fail(shownMacro + " exists; not replaced (--force replaces it)");
    }

    const CompiledBody body = CompileSource(SourceCharacters(text), options, names);
    // Printed before the result is tested, so warnings also appear for a source that compiles.
    PrintCompileMessages(err, source, body.messages);
    if (body.Failed()) return false;

    PrefixFields prefix;
    prefix.productType = a.productType;
    prefix.fileType = 1;
    prefix.majorVersion = 1;
    prefix.minorVersion = 1;
    const std::string file = NewMacroFile(prefix, a.description, body.bytes);
    dos::ReplacingWrite write;
    // A new macro takes the name: a link there is replaced, never followed.
    uint16_t error = targetError != dos::kOk
                         ? targetError
                         : write.BeginHost(macroHost, dos::LinkAtTarget::Replace,
                                           a.force ? dos::ExistingTarget::Replace : dos::ExistingTarget::Refuse);
    if (error == dos::kOk) error = write.Write(file.data(), file.size());
    // The commit comes only after a complete write; any earlier error skips it and ends in
    // Abandon.
    if (error == dos::kOk) error = write.Commit();
    if (error != dos::kOk) {
        write.Abandon();
        std::fprintf(err, "quillery compile: cannot write %s: %s\n", QuotedName(shownMacro).c_str(),
                     FileErrorReason(error, macroPath).c_str());
        return false;
    }
    return true;
}

}  // namespace

// Gives one entry per character, in order. The first value is the code page 437 byte, -1 for a
// character the code page lacks, or -2 for a byte that is not valid UTF-8, which then stands in
// place of the code point.
std::vector<SourceCharacter> SourceCharacters(std::string_view utf8) {
    // An ASCII byte is one character by itself: its code page byte is looked
    // up in a table the general path fills.
    static const std::array<int16_t, 128> kAscii = [] {
        std::array<int16_t, 128> bytes{};
        for (char32_t cp = 0; cp < 128; ++cp) {
            uint8_t byte = 0;
            bytes[cp] = ui::UnicodeToCp437(cp, byte) ? static_cast<int16_t>(byte) : int16_t{-1};
        }
        return bytes;
    }();
    std::vector<SourceCharacter> out;
    out.reserve(utf8.size());
    std::array<SourceCharacter, 64> seenOutsideAscii{};  // code point 0 is ASCII: an empty slot
    size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 128) {
            out.push_back({kAscii[lead], lead});
            ++pos;
            continue;
        }
        char32_t cp = 0;
        // On success DecodeUtf8 moves pos past the character. On failure one byte is stepped over
        // here, so the loop makes progress and decoding resumes at the next byte.
        if (!ui::DecodeUtf8(utf8, pos, cp)) {
            out.push_back({-2, lead});
            ++pos;
            continue;
        }
        // A source uses few characters outside ASCII, most of them often
        // (the dots of blanks): each is mapped once, then found here.
        SourceCharacter& seen = seenOutsideAscii[cp % seenOutsideAscii.size()];
        if (seen.codePoint != cp) {
            uint8_t byte = 0;
            seen = {ui::UnicodeToCp437(cp, byte) ? static_cast<int16_t>(byte) : int16_t{-1}, cp};
        }
        out.push_back(seen);
    }
    return out;
}

void PrintCompileMessages(std::FILE* err, const std::string& file, const std::vector<CompileMessage>& messages) {
    for (const CompileMessage& m : messages) {
        std::fprintf(err, "%s:%u:%u: %s: %s\n", QuotedName(file).c_str(), m.line, m.column, m.error ? "error" : "warning",
                     ui::Cp437ToUtf8(m.text, ui::ControlBytes::AsGlyphs).c_str());
    }
}

// Runs the ordinary listing with its output redirected to memory. utf8 is set only on success.
bool ListAsSource(const std::string& dosPath, std::string& utf8, std::string& why) {
    // Adds nothing to ListRunUi: its default answers serve where no user is present.
    class Headless final : public ListRunUi {};
    MemoryDestination memory;
    Headless ui;
    ListJob job;
    job.InputFileName = dosPath;
    // These settings must match the format the compiler reads; decoration such as line numbers or
    // dots for spaces would become part of the source text.
    job.settings.outputMode = OutputMode::DosText;
    job.settings.verifyOverwrite = false;
    job.settings.lineNumbers = false;
    job.settings.boldCommands = false;
    job.settings.dotForSpace = false;
    job.settings.genuineTabs = true;
    job.settings.crossReference = false;
    job.utf8Text = true;
    job.redirect = &memory;
    const ListRunOutcome outcome = ListRun(job, ui);
    if (outcome.result != ListRunResult::Listed) {
        // A failed load without a DOS error means the file could be read but was not recognised,
        // so there is no error code to explain.
        why = outcome.result == ListRunResult::LoadFailed && outcome.error == dos::kOk
                  ? std::string("not a WordPerfect file")
                  : FileErrorReason(outcome.error, dosPath);
        return false;
    }
    utf8 = std::move(memory.bytes);
    return true;
}

int RunCompileCommand(const std::vector<std::string>& args, std::FILE* err) {
    CompileArgs a;
    std::string error;
    if (!ParseArgs(args, a, error)) {
        std::fprintf(err, "quillery compile: %s\n", error.c_str());
        return 2;
    }
    // Built once for the chosen product and shared by all sources.
    const NameTable names(a.productType);
    int status = 0;
    for (const std::string& source : a.sources) {
        // A failed source does not stop the run; status remembers it while the others are
        // compiled.
        if (!CompileOne(a, names, source, err)) status = 1;
    }
    return status;
}

}  // namespace quillery
