// What the screen program does on a fatal error of the DOS layer.
#pragma once

namespace quillery {

// Installs the handler of fatal errors: give the terminal back, report on
// standard error, exit with status 1.
void InstallFatalHandler();

}  // namespace quillery
