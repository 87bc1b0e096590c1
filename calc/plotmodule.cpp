// The plot module's entry.
#include "plotdraw.h"

extern "C" __attribute__((visibility("default"))) DrawPlotFileCall KorvelCalcPlotEntry() {
    return DrawPlotFile;
}
