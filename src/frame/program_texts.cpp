// The program-wide texts the frame's services read.
#include "frame/program_texts.h"

namespace quillery {

std::string HelpFileName;
std::string ShellPromptText;

}  // namespace quillery
