// A file of one storey that includes one header, built to learn whether the storey's include
// path reaches that header.
#include KORVEL_PROBE_HEADER
