// Printer contexts: not built yet; every printer is unknown.
#include "win16.h"
#include "win16test.h"

HDC CreateDC(LPCSTR, LPCSTR, LPCSTR, const void *) { return 0; }
BOOL DeleteDC(HDC) { return FALSE; }
INT16 Escape(HDC, INT16, INT16, const void *, void *) { return SP_ERROR; }
BOOL GetTextMetrics(HDC, TEXTMETRIC *) { return FALSE; }
INT16 GetDeviceCaps(HDC, INT16) { return 0; }
BOOL TextOut(HDC, INT16, INT16, LPCSTR, INT16) { return FALSE; }

namespace win16test {

void UseRecordingPrinter(const RecordingPrinterSetup &) {}

const std::vector<PrintedItem> &RecordedPrinterItems() {
    static const std::vector<PrintedItem> none;
    return none;
}

}  // namespace win16test
