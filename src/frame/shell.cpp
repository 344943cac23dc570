// The WordPerfect Shell stand-in. There is no Shell on Linux; when
// QUILLERY_SHELL_CLIPBOARD names a file, a Shell is taken to be present whose
// clipboard is that file. QUILLERY_SHELL_GO is the command run for "go to
// Shell" (its exit status is the Shell's answer) and QUILLERY_SHELL_LEAVE the
// answer to the end report.
#include "frame/shell.h"

#include <cstdlib>
#include <string>

#include "dos/dos.h"
#include "frame/program_texts.h"
#include "ui/terminal.h"

namespace quillery {
namespace {

bool present = false;

std::string EnvText(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

void ShellDetect() { present = !EnvText("QUILLERY_SHELL_CLIPBOARD").empty(); }

bool ShellPresent() { return present; }

uint8_t ShellGo() {
    const std::string command = EnvText("QUILLERY_SHELL_GO");
    // Without a command there is no Shell program to switch to.
    if (!present || command.empty()) return 1;
    ui::Terminal* terminal = ui::CurrentTerminal();
    if (terminal) terminal->Suspend();
    int status = 0;
    const uint16_t error = dos::ExecCommand(command, ShellPromptText, status);
    if (terminal) terminal->Resume();
    if (error != dos::kOk) return 1;
    // The Shell answers 0, 1, 2 or 3; any other status counts as refused.
    return status >= 0 && status <= 3 ? static_cast<uint8_t>(status) : 1;
}

std::string ClipboardPath() { return present ? EnvText("QUILLERY_SHELL_CLIPBOARD") : std::string(); }

uint8_t ShellLeave() {
    if (!present) return 0;
    const std::string text = EnvText("QUILLERY_SHELL_LEAVE");
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return 0;
    return static_cast<uint8_t>(v & 0xFF);
}

}  // namespace quillery
