// The program-wide texts that the frame's services read: the help file's
// name and the DOS shell's prompt. The startup of the program sets them.
#pragma once

#include <string>

namespace quillery {

// "QUILLERY.HLP", the help file's bare name.
extern std::string HelpFileName;
// "Enter 'EXIT' to return to Vellumark", CR LF, then PROMPT at startup.
extern std::string ShellPromptText;

}  // namespace quillery
