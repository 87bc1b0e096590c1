#include "plotsteps.h"

#include <QString>

#include <iterator>
#include <tuple>

PlotFormat PlotFormatOf(const std::string &path) {
    const auto endsWith = [&path](const char *ending) {
        const std::string e = ending;
        return path.size() > e.size() &&
               QString::fromStdString(path.substr(path.size() - e.size()))
                       .compare(QString::fromStdString(e), Qt::CaseInsensitive) == 0;
    };
    if (endsWith(".svg")) {
        return PlotFormat::Svg;
    }
    return endsWith(".png") ? PlotFormat::Png : PlotFormat::None;
}

PlotStep PlotStepOf(const DesignResult &result, FiringInput swept) {
    PlotStep step;
    step.input = result.firing[swept].value;
    step.boilerDone = result.boilerDone;
    // The results a plot step keeps, in the order of PlotStep::values.
    const BoilerColumnSet &columns = ColumnsOf(result.model);
    const int plotted[] = {columns.evaporation, columns.efficiency, columns.smokeboxVacuum,
                           columns.draught, columns.steamTemp};
    static_assert(std::size(plotted) == std::tuple_size_v<decltype(PlotStep::values)>);
    for (size_t v = 0; v < std::size(plotted); ++v) {
        step.values[v] = plotted[v] >= 0 ? result.boilerValues[plotted[v]] : 0;
    }
    return step;
}
