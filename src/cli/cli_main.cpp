// The command line: parsing the arguments and starting what they ask for.
#include "cli/cli_main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "cli/arguments.h"
#include "cli/compile_command.h"
#include "cli/describe_command.h"
#include "cli/directory_argument.h"
#include "cli/dir_command.h"
#include "cli/edit_command.h"
#include "cli/error_reason.h"
#include "cli/list_command.h"
#include "cli/publish_command.h"
#include "cli/quoted_name.h"
#include "app/fatal_handler.h"
#include "app/startup.h"
#include "dos/dos.h"
#include "frame/program_end.h"

namespace quillery {
namespace {

// Turns the argument list into a CliRequest and then acts on it. ParseCommandLine only decides and
// touches neither drives nor terminal; CliMain switches on the resulting action, and each headless
// case hands commandArgs to its command and returns that command's status. Drives are set up just
// before a command or the full screen needs them, so help, version and usage errors are answered
// without that step. The full-screen path checks the start directory and both streams first, then
// opens the terminal, registers it, runs Startup and gives the terminal back.
CliRequest UsageError(std::string error) {
    CliRequest r;
    r.action = CliAction::UsageError;
    r.error = std::move(error);
    return r;
}

// The full screen reads keys from standard input and draws on standard
// output; a pipe or a file on either would take escape codes or never answer.
const char* StreamThatIsNoTerminal() {
    if (!::isatty(STDIN_FILENO)) return "standard input";
    if (!::isatty(STDOUT_FILENO)) return "standard output";
    return nullptr;
}

// Returns 2 or 1 for a refusal, and 0 once Startup has come back. The local unique_ptr owns the
// terminal for the whole run, while ui::SetTerminal receives only a raw pointer to it.
int RunFullScreen(const CliRequest& request, const TerminalAccess& access) {
    // Must precede the directory check, which works on the drives set up here.
    dos::InitDrives();
    // Both refusals come before the screen starts: a start directory that is
    // none is bad usage (2), a missing terminal a failure (1).
    const DirectoryArgument start = CheckDirectoryArgument(request.directory);
    if (!start.problem.empty()) {
        ReportNamed(stderr, "quillery", request.directory, start.problem);
        return 2;
    }
    // Standard input is tested first, so when neither stream is a terminal the message names
    // standard input alone.
    if (const char* stream = StreamThatIsNoTerminal()) {
        std::fprintf(stderr,
                     "quillery: %s is not a terminal: the full-screen program needs one "
                     "(quillery dir, list and describe work without)\n",
                     stream);
        return 1;
    }
    InstallFatalHandler();
    // Only the presence of NO_COLOR counts: set to an empty string it still selects mono.
    // QUILLERY_NO_MOUSE below is read the same way.
    const bool mono = request.mono || std::getenv("NO_COLOR") != nullptr;
    const bool mouse = !request.noMouse && std::getenv("QUILLERY_NO_MOUSE") == nullptr;
    // Calling an empty std::function throws, so an access without open is treated like one that
    // yields no terminal.
    std::unique_ptr<ui::Terminal> terminal = access.open ? access.open(mono, mouse) : nullptr;
    if (!terminal) {
        const char* term = std::getenv("TERM");
        // TERM may be unset, and a null pointer must not reach %s; the message then shows an empty
        // value.
        std::fprintf(stderr, "quillery: cannot use this terminal (TERM=%s)\n", term ? term : "");
        return 1;
    }
    // From here the terminal is reachable through the global pointer. The closer is registered
    // only now, when there is a terminal to close, and before Startup, which may need it.
    ui::SetTerminal(terminal.get());
    SetTerminalCloser(access.close);
    Startup(start.directory);
    CloseTerminal();
    // Clears the global pointer before the unique_ptr destroys the terminal on return; otherwise
    // it would dangle.
    ui::SetTerminal(nullptr);
    return 0;
}

}  // namespace

// Looks at the first argument for a command word and otherwise parses the full-screen options.
// Errors come back as a request with the action UsageError, so the caller needs no separate error
// path.
CliRequest ParseCommandLine(const std::vector<std::string>& args) {
    CliRequest request;
    if (!args.empty()) {
        const std::string& word = args[0];
        // Only args[0] is compared, so "quillery list" is the command, while "quillery --mono
        // list" and "quillery -- list" both reach the full-screen form with "list" as the
        // directory. A new command word needs a branch here, a case in CliMain and a mention in
        // UsageText.
        const CliAction action = word == "list"       ? CliAction::List
                                 : word == "describe" ? CliAction::Describe
                                 : word == "dir"      ? CliAction::Dir
                                 : word == "compile"  ? CliAction::Compile
                                 : word == "edit"     ? CliAction::Edit
                                 : word == "publish"  ? CliAction::Publish
                                                      : CliAction::FullScreen;
        if (action != CliAction::FullScreen) {
            request.action = action;
            // The rest is passed on unparsed, as each command reads its own options: "dir --long
            // X" leaves {"--long", "X"}.
            request.commandArgs.assign(args.begin() + 1, args.end());
            return request;
        }
    }
    const ParsedArguments parsed = ParseArguments(args, {{"--mono"}, {"--no-mouse"}, {"--version"}});
    request.mono = parsed.Has("--mono");
    request.noMouse = parsed.Has("--no-mouse");
    // The order of these tests sets the precedence: help beats a parse problem, which beats
    // --version, which beats a surplus directory. "--version A B" therefore prints the version.
    if (parsed.help) {
        request.action = CliAction::Help;
    } else if (!parsed.Ok()) {
        return UsageError(parsed.problem);
    } else if (parsed.Has("--version")) {
        request.action = CliAction::Version;
    } else if (parsed.operands.size() > 1) {
        return UsageError("only one directory can be given");
    } else if (!parsed.operands.empty()) {
        request.directory = parsed.operands[0];
    }
    return request;
}

std::string UsageText() {
    return "Usage: quillery [--mono] [--no-mouse] [DIRECTORY]\n"
           "                                                the full-screen program\n"
           "       quillery list [OPTIONS] MACRO...         list macros as the Print command does\n"
           "       quillery describe MACRO...               print each macro's description\n"
           "       quillery describe --set TEXT MACRO...    give each macro the description TEXT\n"
           "       quillery describe --set-from=FILE        NAME<TAB>TEXT lines: each NAME its TEXT\n"
           "       quillery dir [--long|--short] [--sort=KEY] [DIRECTORY]\n"
           "                                                print the directory list lines\n"
           "       quillery compile [OPTIONS] SOURCE...     compile listing text into macros\n"
           "       quillery edit MACRO                      edit a macro as text in $VISUAL or $EDITOR\n"
           "       quillery publish SOURCE... -o SITE [--title=TEXT] [--force] [--jobs=N]\n"
           "                                                a web site of macros (folders or files)\n"
           "       quillery --help | --version\n"
           "       quillery COMMAND --help                  the usage of one command\n"
           "\n"
           "list options (each overrides one setting for this run):\n"
           "  --mode=text|wpdoc|presentation|printer|clip-append|clip-save|html\n"
           "  --line-numbers=on|off  --bold=on|off  --dots=on|off  --tabs=on|off  --xref=on|off\n"
           "  --tab-set=half|quarter  --header-font=fine|small|large  --output-dir=DIR\n"
           "  --force  --stdout  --utf8\n"
           "compile options:\n"
           "  -o MACRO  --product=wp|dr|editor|shell|planperfect  --description=TEXT\n"
           "  --force  --strict  --max-errors=N (20; 0: no limit)\n"
           "dir takes the layout and the order from the configuration; --long, --short and\n"
           "--sort=none|name|ext|size|date|desc choose them for this run.\n"
           "A value follows its option after \"=\" or as the next word; \"--\" ends the options.\n"
           "An archive (ZIP, LHA, 7z, tar...) is read as a folder: COLLECT.ZIP, COLLECT.ZIP/SUB/A.WPM.\n"
           "A directory named list, describe, dir, compile, edit or publish is given as ./list and so on.\n"
           "\n"
           "Keys a desktop or terminal may keep have a second way in on the main screen:\n"
           "  Alt-F5 (mark all) F5, Ctrl-F1 (DOS menu) F2, Shift-F1 (setup) Ctrl-O,\n"
           "  Shift-F7 (print the directory list) Ctrl-P; Esc before a key adds Alt.\n"
           "The mouse: a click moves to an entry, a double click opens it, the wheel\n"
           "scrolls; a click on a bright letter of the bottom rows types it.\n"
           "--no-mouse (or QUILLERY_NO_MOUSE set) leaves the mouse to the terminal.\n";
}

// The switch names each CliAction without a default, so a compiler that warns about unhandled
// enumerators points here when one is added.
int CliMain(const std::vector<std::string>& args, const TerminalAccess& terminal) {
    const CliRequest request = ParseCommandLine(args);
    switch (request.action) {
        case CliAction::Help:
            return AnswerHelp(stdout, UsageText());
        case CliAction::Version:
            // AnswerHelp is reused for its write check: the status is 1 when the version line
            // cannot be written.
            return AnswerHelp(stdout, "Quillery 1.5\n");
        case CliAction::UsageError:
            // The problem comes first and the whole usage follows, on standard error, so standard
            // output stays empty for a script that reads it.
            std::fprintf(stderr, "quillery: %s\n%s", request.error.c_str(), UsageText().c_str());
            return 2;
        case CliAction::List:
            dos::InitDrives();
            return RunListCommand(request.commandArgs);
        case CliAction::Describe:
            dos::InitDrives();
            return RunDescribeCommand(request.commandArgs);
        case CliAction::Dir:
            dos::InitDrives();
            return RunDirCommand(request.commandArgs);
        case CliAction::Compile:
            dos::InitDrives();
            return RunCompileCommand(request.commandArgs, stdout, stderr);
        case CliAction::Edit:
            dos::InitDrives();
            return RunEditCommand(request.commandArgs, stdin, stdout, stderr);
        case CliAction::Publish:
            dos::InitDrives();
            return RunPublishCommand(request.commandArgs);
        case CliAction::FullScreen:
            break;
    }
    return RunFullScreen(request, terminal);
}

}  // namespace quillery
