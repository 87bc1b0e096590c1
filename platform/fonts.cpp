// Font mapping and dialog base units. Sizes are set in pixels at 96 dots per inch, so that a
// dialog has the same size on every screen and in the headless tests.
#include "fonts.h"

#include <QFontMetrics>
#include <QString>

#include <cmath>

namespace platform {
namespace {

constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;
constexpr INT16 kSystemPointSize = 10;

struct FaceMapping {
    const char *templateFace;
    const char *installedFamily;
};

constexpr FaceMapping kFaces[] = {
    {"Helv", "Liberation Sans"},    {"MS Sans Serif", "Liberation Sans"},
    {"System", "Liberation Sans"},  {"Tms Rmn", "Liberation Serif"},
    {"Courier", "Liberation Mono"},
};

QString FamilyOf(LPCSTR faceName) {
    const QString face = QString::fromLatin1(faceName != nullptr ? faceName : "System");
    for (const FaceMapping &mapping : kFaces) {
        if (face.compare(QLatin1String(mapping.templateFace), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(mapping.installedFamily);
        }
    }
    return face;
}

}  // namespace

QFont DialogFont(INT16 pointSize, LPCSTR faceName) {
    QFont font(FamilyOf(faceName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(
        static_cast<int>(std::lround(pointSize * kDotsPerInch / double(kPointsPerInch))));
    return font;
}

QFont SystemFont() {
    return DialogFont(kSystemPointSize, "System");
}

BaseUnits BaseUnitsOf(const QFont &font) {
    const QFontMetrics metrics(font);
    int sum = 0;
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        sum += metrics.horizontalAdvance(QChar(ch)) +
               metrics.horizontalAdvance(QChar(static_cast<char>(ch - 'A' + 'a')));
    }
    return {(sum / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(INT16 x, INT16 y, INT16 cx, INT16 cy, BaseUnits units) {
    // Rounded to the nearest pixel, as Windows maps dialog rectangles.
    const auto scale = [](int value, int unit, int divisor) {
        return static_cast<int>(std::lround(value * unit / double(divisor)));
    };
    return QRect(scale(x, units.x, 4), scale(y, units.y, 8), scale(cx, units.x, 4),
                 scale(cy, units.y, 8));
}

}  // namespace platform
