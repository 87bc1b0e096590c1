#include "plotsteps.h"

#include <QString>

#include <iterator>
#include <tuple>

namespace {

// The results a plot step keeps, in BOILER_COLUMNS, in the order of PlotStep::values.
constexpr int PLOTTED_COLUMNS[] = {COLUMN_EVAPORATION, COLUMN_EFFICIENCY, COLUMN_SMOKEBOX_VACUUM,
                                   COLUMN_DRAUGHT};
static_assert(std::size(PLOTTED_COLUMNS) == std::tuple_size_v<decltype(PlotStep::values)>);

}  // namespace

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
    for (size_t v = 0; v < std::size(PLOTTED_COLUMNS); ++v) {
        step.values[v] = result.boilerValues[PLOTTED_COLUMNS[v]];
    }
    return step;
}
