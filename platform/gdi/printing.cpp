// The printing calls of GDI: printer contexts opened by driver name, their escapes with the
// return values of Windows, and the abort procedure run while a job is sent.
#include "printing.h"

#include "canvas.h"
#include "pdfprinter.h"
#include "printercontexts.h"
#include "profile.h"
#include "spoolerprinter.h"
#include "testhooks.h"
#include "textcodec.h"
#include "win16.h"
#include "windowtable.h"

#include <QString>

#include <cstring>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr INT16 kEscapeDone = 1;
constexpr INT16 kEscapeNotImplemented = 0;

bool IsDriver(LPCSTR driver, const char *name) {
    return QString::fromLatin1(driver).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Why the program named no driver: the profile cannot be read, or holds no Device entry that
// names one.
std::string NoDriverText() {
    const QString profile = QString::fromLocal8Bit(ProfilePath().c_str());
    const std::string problem = ProfileProblem();
    if (!problem.empty()) {
        return FromUnicode(QStringLiteral("The profile ") + profile +
                           QStringLiteral(" cannot be read: ") +
                           QString::fromLocal8Bit(problem.c_str()) + QLatin1Char('.'));
    }
    return FromUnicode(QStringLiteral("The profile ") + profile +
                       QStringLiteral(" names no printer driver: its [windows] section needs "
                                      "an entry Device=device,driver,port."));
}

// The driver the name stands for, opened on the device or port; nothing, with why in failure,
// when there is no such driver or it cannot open them.
std::unique_ptr<PrinterDriver> OpenDriver(LPCSTR driver, LPCSTR device, LPCSTR port,
                                          std::string &failure) {
    if (driver == nullptr || *driver == '\0') {
        failure = NoDriverText();
        return nullptr;
    }
    if (IsDriver(driver, "PDF")) {
        return OpenPdfPrinter(port, failure);
    }
    if (IsDriver(driver, "CUPS")) {
        return OpenSpoolerPrinter(device, failure);
    }
    std::unique_ptr<PrinterDriver> printer =
        IsTestMode() ? ActiveTestHooks()->openTestPrinter(driver) : nullptr;
    if (printer == nullptr) {
        failure = std::string("There is no printer driver ") + driver +
                  ": the Device entry of the profile names PDF or CUPS after its first comma.";
    }
    return printer;
}

PrinterCall Item(PrinterCall::Kind kind, std::string text = std::string()) {
    PrinterCall item;
    item.kind = kind;
    item.text = std::move(text);
    return item;
}

// The document name of STARTDOC: cbInput characters with the terminator, or up to the
// terminator when the count is missing.
std::string DocumentName(INT16 cbInput, const void *lpInData) {
    const auto *name = static_cast<const char *>(lpInData);
    if (name == nullptr) {
        return std::string();
    }
    if (cbInput <= 0) {
        return name;
    }
    return std::string(name, strnlen(name, static_cast<size_t>(cbInput)));
}

// Runs the program's abort procedure, as the escapes that send a job do; false when it asks
// to stop. It dispatches messages, so the context may be gone when it returns.
bool JobGoesOn(HDC hdc) {
    const PrinterContext *context = FindPrinterContext(hdc);
    if (context == nullptr || context->abortProc == nullptr) {
        return true;
    }
    return context->abortProc(hdc, 0) != FALSE;
}

// Tells the user why the driver failed the escape, as the print manager of Windows does: a box
// owned by the active window. The program still gets the escape's error, without
// SP_NOTREPORTED once the box was shown.
INT16 TellFailure(const std::string &failure, INT16 result) {
    if (failure.empty()) {
        return result;
    }
    MessageBox(TopLevelOf(GetFocus()), failure.c_str(), nullptr, MB_OK | MB_ICONSTOP);
    return static_cast<INT16>(result & ~SP_NOTREPORTED);
}

// Ends the job of the handle's context, if it is still there, without output.
void DropJob(HDC hdc) {
    if (PrinterContext *context = FindPrinterContext(hdc)) {
        DropJob(*context);
    }
}

INT16 StartDoc(PrinterContext &context, const std::string &name) {
    if (context.inDocument) {
        return SP_ERROR;
    }
    const INT16 result = context.driver->StartDoc(name);
    context.inDocument = result > 0;
    return result < 0 ? TellFailure(context.driver->FailureText(), result) : result;
}

// NEWFRAME and ENDDOC: the abort procedure decides first whether the page or the document is
// sent; a failure of the driver drops the job.
INT16 SendJob(HDC hdc, INT16 escape) {
    if (!FindPrinterContext(hdc)->inDocument) {  // the caller found the context
        return SP_ERROR;
    }
    if (!JobGoesOn(hdc)) {
        DropJob(hdc);
        return SP_APPABORT;
    }
    PrinterContext *context = FindPrinterContext(hdc);
    if (context == nullptr || !context->inDocument) {
        return SP_ERROR;
    }
    INT16 result;
    if (escape == NEWFRAME) {
        result = context->driver->NewFrame();
    } else {
        context->inDocument = false;
        result = context->driver->EndDoc();
        context->inDocument = result < 0;
    }
    if (result < 0) {
        const std::string failure = context->driver->FailureText();
        DropJob(hdc);
        return TellFailure(failure, result);
    }
    return result;
}

}  // namespace

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void *) {
    if (IsTestMode()) {
        ActiveTestHooks()->recordCreateDC(driver, device, port);
    }
    std::string failure;
    std::unique_ptr<PrinterDriver> printer = OpenDriver(driver, device, port, failure);
    if (printer == nullptr) {
        TellFailure(failure, SP_ERROR);
        return nullptr;
    }
    return AddPrinterContext(std::move(printer));
}

BOOL DeleteDC(HDC hdc) {
    PrinterContext *context = FindPrinterContext(hdc);
    if (context == nullptr) {
        return FALSE;
    }
    context->driver->Note(Item(PrinterCall::DELETE_DC));
    return RemovePrinterContext(hdc) ? TRUE : FALSE;
}

INT16 Escape(HDC hdc, INT16 escape, INT16 cbInput, const void *lpInData, void *) {
    PrinterContext *context = FindPrinterContext(hdc);
    if (context == nullptr) {
        return SP_ERROR;
    }
    switch (escape) {
        case SETABORTPROC:
            // The instance travels as the input data itself, as a FARPROC.
            context->abortProc = reinterpret_cast<ABORTPROCTYPE>(const_cast<void *>(lpInData));
            return kEscapeDone;
        case STARTDOC: {
            const std::string name = DocumentName(cbInput, lpInData);
            context->driver->Note(Item(PrinterCall::START_DOC, name));
            return StartDoc(*context, name);
        }
        case NEWFRAME:
            context->driver->Note(Item(PrinterCall::NEW_FRAME));
            return SendJob(hdc, NEWFRAME);
        case ENDDOC:
            context->driver->Note(Item(PrinterCall::END_DOC));
            return SendJob(hdc, ENDDOC);
        case ABORTDOC:
            context->driver->Note(Item(PrinterCall::ABORT_DOC));
            if (!context->inDocument) {
                return SP_ERROR;
            }
            DropJob(hdc);
            return kEscapeDone;
        default:
            return kEscapeNotImplemented;
    }
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC *metrics) {
    const PrinterContext *context = FindPrinterContext(hdc);
    if (context == nullptr || metrics == nullptr) {
        return FALSE;
    }
    *metrics = context->metrics.font;
    return TRUE;
}

INT16 GetDeviceCaps(HDC hdc, INT16 index) {
    const PrinterContext *context = FindPrinterContext(hdc);
    if (context == nullptr) {
        const Canvas *window = FindCanvas(hdc);
        return window != nullptr ? window->DeviceCaps(index) : 0;
    }
    switch (index) {
        case HORZRES:
            return context->metrics.pageWidth;
        case VERTRES:
            return context->metrics.pageHeight;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return context->metrics.dotsPerInch;
        default:
            return 0;
    }
}

BOOL TextOut(HDC hdc, INT16 x, INT16 y, LPCSTR text, INT16 count) {
    Canvas *canvas = FindCanvas(hdc);
    if (canvas == nullptr || count < 0 || (text == nullptr && count > 0)) {
        return FALSE;
    }
    const std::string bytes = count > 0 ? std::string(text, static_cast<size_t>(count)) : "";
    const POINT origin = AlignedTextOrigin(*canvas, x, y, bytes);
    return canvas->Text(origin.x, origin.y, bytes) ? TRUE : FALSE;
}

namespace platform {

void ResetPrinting() {
    RemoveAllPrinterContexts();
}

}  // namespace platform
