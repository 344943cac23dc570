// The terminal's mouse reporting (buttons and wheel, SGR form): asked for
// while the program has the terminal, switched off whenever it gives the
// terminal up (a child program, the end) and on a fatal signal too.
#pragma once

namespace quillery::ui {

// Switches reporting on at the terminal of descriptor fd, once the first
// time, and installs the fatal-signal handlers that switch it off.
void MouseReportingOn(int fd);
// Switches it off again; nothing when it is off.
void MouseReportingOff();
bool MouseReportingIsOn();

}  // namespace quillery::ui
