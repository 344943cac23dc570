// The program's entry and exit: the startup sequence, the common exit
// routine, and the program-wide texts of the screen program that they build
// (the frame's texts, frame/program_texts.h, are set here as well).
#pragma once

#include <functional>
#include <string>

#include "settings/config_record.h"

namespace quillery {

// The directory given on the command line with a trailing backslash, or empty.
extern std::string StartDirectory;
// "Vellumark 1.5", shown on the header by the directory list.
extern std::string TitleText;

// The shell prompt text for a PROMPT value (null when unset).
std::string BuildShellPromptText(const char* prompt);
// The start directory for the command-line argument (empty: none): a host
// path is turned into its DOS form, and a backslash is added unless the text
// already ends in one.
std::string BuildStartDirectory(const std::string& argument);

// Runs the startup sequence (banner, texts, settings, Shell probe, main
// screen), then the main command loop, which ends through the exit routine.
// Returns when the program is to end with exit code 0.
void Startup(const std::string& directoryArgument);

// The common exit routine: destroys the main directory list, writes the
// settings to the configuration file, clears the screen and, under the Shell, reports the end
// (a nonzero answer ends the program at once). Runs once; later calls do nothing.
void ExitRoutine(const ConfigRecord& settings);
// Lets the exit routine run again; Startup does this first (tests call it too).
void ArmExitRoutine();

// The main loop registers here how the main directory list is destroyed;
// ExitRoutine calls it once and forgets it.
void SetMainListCleanup(std::function<void()> cleanup);

}  // namespace quillery
