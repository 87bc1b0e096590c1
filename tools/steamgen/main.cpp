// steamgen: writes the program's steam table, computed from IAPWS-IF97, to the named file.
#include <cstdio>

#include "saturationtable.h"
#include "steamfile.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    if (!WriteSteamFile(argv[1], ComputeSteamTable())) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
