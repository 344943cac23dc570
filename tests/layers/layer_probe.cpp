// Compiled by the layer tests with one library's include path only; it
// includes QUILLERY_PROBE_HEADER, which is found only when that header's
// folder is the library's own or one of the layers below it.
#include QUILLERY_PROBE_HEADER
