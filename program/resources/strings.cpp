// STRINGTABLE: the texts of the start-up failures.
#include "mainres.h"
#include "resourcemodule.h"

#include <iterator>

const STRINGDEF stringTable[] = {
    {IDS_REGISTERFAILED, "Error registering window class"},
    {IDS_CREATEFAILED, "Window creation failed!"},
};
const size_t stringTableCount = std::size(stringTable);
