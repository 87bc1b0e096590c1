// Writes the sample database: the designs of sample_designs.h stored one by one through the data
// file layer into a new file, by default korvel.dat in the current folder.
#include "locofile.h"
#include "sample_designs.h"
#include "win16.h"

#include <cstdio>
#include <iterator>

// The layer reports through message boxes; this tool has no windows, so they go to standard error.
INT16 MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
    std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "make_sample_db", text);
    return IDOK;
}

int main(int argc, char **argv) {
    const char *fileName = argc > 1 ? argv[1] : "korvel.dat";
    std::remove(fileName);
    LocoFileCommand("", 'I', fileName, "");
    for (const LocoRecord &design : SAMPLE_DESIGNS) {
        recCurrent = design;
        LocoFileCommand(recCurrent.szName, 'S', fileName, "");
    }
    bool complete = LocoFileCommand("", 'V', fileName, "") == std::ssize(SAMPLE_DESIGNS);
    LocoFileCommand("", 'C', fileName, "");
    return complete ? 0 : 1;
}
