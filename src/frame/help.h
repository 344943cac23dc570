// The help window over the program's help file.
#pragma once

#include <cstdint>

namespace quillery {

// Opens the help window at topic (0: the topic index) on rows 2-24, columns
// 2-79 and returns when the user leaves it with F1, F7 or Esc; F3 goes to the
// index with the bell. When the window cannot be created the program ends
// with "Error initializing help window: " and the status number.
void ShowHelp(uint16_t topic);

}  // namespace quillery
