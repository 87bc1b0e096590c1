// The spooler driver. The pages of a job are kept until ENDDOC and only then drawn, as a PDF
// on the queue's page, and handed to the spooler, so that a job that ends any other way never
// reaches the queue. The job is submitted here rather than through Qt's printer, which does
// not say whether the spooler took it: a queue that refuses it fails ENDDOC with the
// spooler's reason.
#include "spoolerprinter.h"

#include "paperpage.h"
#include "textcodec.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The longest the program waits for the spooler without a word from it: to connect, and then
// between any two parts of its answers. A spooler that says nothing for longer is given up.
constexpr int kConnectMilliseconds = 3000;
constexpr double kSilenceSeconds = 3;
constexpr int kSilenceShown = 3;  // the same, as the user is told it

// The spooler as its user knows it: its socket, or its host and port.
QString SpoolerName() {
    const char *server = cupsServer();
    if (server[0] == '/') {
        return QString::fromLocal8Bit(server);
    }
    return QString::fromUtf8(server) + QLatin1Char(':') + QString::number(ippPort());
}

// A connection of its own to the spooler, every wait on which ends after kSilenceSeconds of
// silence, telling the connection's owner through silent.
struct SpoolerConnection {
    http_t *http = nullptr;
    bool silent = false;

    SpoolerConnection() {
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                            kConnectMilliseconds, nullptr);
        if (http != nullptr) {
            httpSetTimeout(http, kSilenceSeconds, &SpoolerConnection::GiveUp, this);
        }
    }
    ~SpoolerConnection() {
        if (http != nullptr) {
            httpClose(http);
        }
    }
    SpoolerConnection(const SpoolerConnection &) = delete;
    SpoolerConnection &operator=(const SpoolerConnection &) = delete;

    static int GiveUp(http_t *, void *connection) {
        static_cast<SpoolerConnection *>(connection)->silent = true;
        return 0;  // stop waiting
    }

    // Why the spooler is of no use now, in words for the user; empty when it answered.
    QString Problem(bool answered) const {
        // A failed connection leaves no reason worth telling.
        if (http == nullptr) {
            return QStringLiteral("the spooler at ") + SpoolerName() +
                   QStringLiteral(" cannot be reached");
        }
        if (silent) {
            return QStringLiteral("the spooler at ") + SpoolerName() +
                   QStringLiteral(" did not answer within %1 seconds").arg(kSilenceShown);
        }
        if (!answered) {
            return QStringLiteral("the spooler at ") + SpoolerName() + QStringLiteral(": ") +
                   QString::fromUtf8(cupsLastErrorString());
        }
        return QString();
    }
};

// Asks the spooler a question any spooler answers, within a few seconds; empty when it did.
QString SpoolerProblem() {
    SpoolerConnection spooler;
    if (spooler.http == nullptr) {
        return spooler.Problem(false);
    }
    ipp_t *response = cupsDoRequest(spooler.http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const bool answered = response != nullptr;
    ippDelete(response);
    return spooler.Problem(answered);
}

// A text, or with points a line (LINES) or a rectangle's corners (BOX).
struct PrintedText {
    INT16 x, y;
    std::string text;
    PrinterCall::Kind kind = PrinterCall::TEXT;
    std::vector<POINT> points;
    PenDef pen;
};

void Replay(PaperPage &page, const PrintedText &item) {
    switch (item.kind) {
        case PrinterCall::LINES:
            page.Lines(item.points, item.pen);
            break;
        case PrinterCall::BOX:
            page.Box({item.points[0].x, item.points[0].y, item.points[1].x, item.points[1].y},
                     item.pen);
            break;
        default:
            page.Text(item.x, item.y, item.text);
            break;
    }
}

class SpoolerPrinter : public PrinterDriver {
public:
    explicit SpoolerPrinter(const QPrinterInfo &queue) : printer(queue, QPrinter::HighResolution) {
        printer.setResolution(kPaperDotsPerInch);
        printer.setPageSize(LocalePageSize());
        // Device coordinates start at the corner of the printable area, as on Windows.
        QPageLayout layout = printer.pageLayout();
        layout.setMargins(layout.minimumMargins());
        printer.setPageLayout(layout);
        pageDots = printer.pageRect(QPrinter::DevicePixel).size().toSize();
    }

    PrinterMetrics Metrics() const override { return PaperMetrics(pageDots, DefaultPaperFont()); }

    INT16 StartDoc(const std::string &name) override {
        documentName = name;
        pages.assign(1, {});
        return 1;
    }
    void Text(INT16 x, INT16 y, const std::string &text) override {
        pages.back().push_back({x, y, text, PrinterCall::TEXT, {}, PenDef()});
    }
    void Lines(const std::vector<POINT> &points, const PenDef &pen) override {
        pages.back().push_back({0, 0, std::string(), PrinterCall::LINES, points, pen});
    }
    void Box(const RECT &box, const PenDef &pen) override {
        pages.back().push_back({0, 0, std::string(), PrinterCall::BOX,
                                {{box.left, box.top}, {box.right, box.bottom}}, pen});
    }
    TextSize Measure(const std::string &text) const override {
        return PaperTextSize(DefaultPaperFont(), text);
    }
    INT16 NewFrame() override {
        pages.emplace_back();
        return 1;
    }
    INT16 EndDoc() override {
        if (pages.size() > 1 && pages.back().empty()) {
            pages.pop_back();  // the page that the last NEWFRAME began and nothing used
        }
        QBuffer pdf;
        const bool drawn = Draw(pdf);
        pages.clear();
        if (!drawn) {
            return Refused(QStringLiteral("the report could not be drawn"));
        }
        return Submit(pdf.data());
    }
    void AbortDoc() override { pages.clear(); }
    std::string FailureText() const override { return failure; }

private:
    // The kept pages as a PDF on the queue's page, its corner at the printable area's.
    bool Draw(QBuffer &pdf) {
        if (!pdf.open(QIODevice::WriteOnly)) {
            return false;
        }
        QPdfWriter writer(&pdf);
        writer.setResolution(kPaperDotsPerInch);
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(ToUnicode(documentName));
        writer.setCreator(QStringLiteral("korvel"));
        PaperPage page(pageDots, DefaultPaperFont());
        if (!page.Begin(&writer)) {
            return false;
        }
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                page.NewFrame();
            }
            for (const PrintedText &item : pages[i]) {
                Replay(page, item);
            }
        }
        return page.End();
    }

    // Hands the PDF to the spooler as one job, on a connection that gives up after a few
    // seconds of silence; a job it refuses part way is cancelled.
    INT16 Submit(const QByteArray &pdf) {
        // The spooler takes the queue's name without an instance.
        const QByteArray queue = printer.printerName().section(QLatin1Char('/'), 0, 0).toUtf8();
        const QByteArray title = ToUnicode(documentName).toUtf8();
        const QByteArray media = printer.pageLayout().pageSize().key().toUtf8();
        SpoolerConnection spooler;
        if (spooler.http == nullptr) {
            return Refused(spooler.Problem(false));
        }
        cups_option_t *options = nullptr;
        const int optionCount = cupsAddOption("media", media.constData(), 0, &options);
        const int job = cupsCreateJob(spooler.http, queue.constData(), title.constData(),
                                      optionCount, options);
        cupsFreeOptions(optionCount, options);
        if (job == 0) {
            return Refused(ReasonOf(spooler));
        }
        const bool sent =
            cupsStartDocument(spooler.http, queue.constData(), job, title.constData(),
                              CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
            cupsWriteRequestData(spooler.http, pdf.constData(),
                                 static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE;
        const bool taken =
            cupsFinishDocument(spooler.http, queue.constData()) == IPP_STATUS_OK && sent;
        if (!taken) {
            const QString reason = ReasonOf(spooler);
            if (!spooler.silent) {
                cupsCancelJob2(spooler.http, queue.constData(), job, 0);
            }
            return Refused(reason);
        }
        return 1;
    }

    // The spooler's own reason for what it did not take, or that it fell silent.
    static QString ReasonOf(const SpoolerConnection &spooler) {
        return spooler.silent ? spooler.Problem(false) : QString::fromUtf8(cupsLastErrorString());
    }

    // Notes in plain words why the spooler did not take the job; the spooler's reason ends
    // with a full stop of its own.
    INT16 Refused(QString reason) {
        while (reason.endsWith(QLatin1Char('.'))) {
            reason.chop(1);
        }
        failure =
            FromUnicode(QStringLiteral("The report could not be sent to the printer ") +
                        printer.printerName() + QStringLiteral(": ") + reason + QLatin1Char('.'));
        return SP_ERROR;
    }

    QPrinter printer;
    QSize pageDots;
    std::string documentName;
    std::vector<std::vector<PrintedText>> pages;
    std::string failure;
};

}  // namespace

std::unique_ptr<PrinterDriver> OpenSpoolerPrinter(LPCSTR device, std::string &failure) {
    if (device == nullptr || *device == '\0') {
        failure = "The spooler was given no queue: the Device entry of the profile names it "
                  "before the first comma.";
        return nullptr;
    }
    // The printer lookup waits a minute at a time on a spooler that does not answer: it is
    // asked only once the spooler has answered within a few seconds.
    if (const QString problem = SpoolerProblem(); !problem.isEmpty()) {
        failure = FromUnicode(QStringLiteral("Nothing can be sent to the printer ") +
                              ToUnicode(device) + QStringLiteral(": ") + problem +
                              QLatin1Char('.'));
        return nullptr;
    }
    const QPrinterInfo queue = QPrinterInfo::printerInfo(ToUnicode(device));
    if (queue.isNull()) {
        failure = FromUnicode(QStringLiteral("The spooler at ") + SpoolerName() +
                              QStringLiteral(" has no queue ") + ToUnicode(device) +
                              QStringLiteral(" (lpstat -p lists its queues)."));
        return nullptr;
    }
    return std::make_unique<SpoolerPrinter>(queue);
}

}  // namespace platform
