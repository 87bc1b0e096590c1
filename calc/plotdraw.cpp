#include "plotdraw.h"

#include "designfile.h"
#include "performanceplot.h"
#include "roadplot.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>

namespace {

// Qt's own notices (a missing runtime folder and the like) are not the program's to show.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "korvel-calc: %s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

bool DrawPlotFile(const PlotDrawing &drawing, std::string &error) {
    const CalcOptions &options = drawing.options;
    // Drawn off screen: no window and no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtQuiet);
    int qtArgc = 1;
    char *qtArgv[] = {const_cast<char *>(drawing.programName), nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    if (options.road) {
        return WriteRoadPlot(options.plotFile, drawing.jobs, drawing.roads,
                             options.sweep ? std::optional(options.sweep->input) : std::nullopt,
                             drawing.jobs.StepsPerDesign(), error);
    }
    std::vector<std::string> names;
    for (const LocoRecord *design : drawing.designs) {
        names.push_back(DesignName(*design));
    }
    const PlotFiring firing{options.firing, options.sweep->input, options.sweep->steps.front().text,
                            options.sweep->steps.back().text,
                            options.boiler == BoilerModel::Superheater};
    return WritePerformancePlot(options.plotFile, names, drawing.curves, firing,
                                options.sweep->steps.size(), error);
}
