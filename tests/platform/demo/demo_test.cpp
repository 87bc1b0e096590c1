// The demo program headless: its whole run through menu, modeless and modal dialogs, and its
// templates' labels, which must fit in the fonts installed here.
#include "demo.h"
#include "fonts.h"
#include "textcodec.h"
#include "win16test.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>

namespace {

HWND MainWindow() {
    return GetParent(hDemoData);
}

}  // namespace

TEST(Demo, RunsThroughItsDialogsAndEnds) {
    HWND hMain = nullptr;
    std::string nameShown;
    bool mainEnabledWhileModal = true;
    bool dataEnabledWhileModal = false;
    win16test::RunWhenIdle([] { win16test::PressKey('D', false, false, true); });
    win16test::RunWhenIdle([] { win16test::PressKey('E'); });
    win16test::RunWhenIdle([&hMain] {
        ASSERT_TRUE(IsWindow(hDemoData));
        hMain = MainWindow();
        win16test::ChooseComboItem(GetDlgItem(hDemoData, IDC_DEMO_LIST), 0);
    });
    win16test::RunWhenIdle([&] {
        nameShown = win16test::WindowText(GetDlgItem(hDemoData, IDC_DEMO_NAME));
        EXPECT_TRUE(win16test::ChooseMenuItem(hMain, IDM_DEMO_MODAL));
        EXPECT_FALSE(win16test::ChooseMenuItem(hMain, 999));
    });
    win16test::RunWhenIdle([&] {
        mainEnabledWhileModal = IsWindowEnabled(hMain);
        dataEnabledWhileModal = IsWindowEnabled(hDemoData);
        win16test::Click(GetDlgItem(GetParent(GetFocus()), IDC_DEMO_RUN));
    });
    win16test::RunWhenIdle([] { win16test::PressKey(VK_ESCAPE); });
    win16test::RunWhenIdle([&hMain] { win16test::CloseWindowByUser(hMain); });
    EXPECT_EQ(win16test::RunWinMain(&demoResources, DemoWinMain), 0);
    EXPECT_EQ(nameShown, "City of Wendle");
    EXPECT_FALSE(mainEnabledWhileModal);
    EXPECT_TRUE(dataEnabledWhileModal);
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16test::MessageBoxes()[0].caption, "Boiler calculation");
    EXPECT_FALSE(IsWindow(hMain));
    EXPECT_FALSE(IsWindow(hDemoData));
}

// Every label of the templates shows its whole text on one line of its rectangle.
TEST(Demo, EveryLabelFitsItsRectangle) {
    for (size_t d = 0; d < demoResources.dialogCount; ++d) {
        const DLGDEF &dialog = *demoResources.dialogs[d];
        const QFont font = platform::DialogFont(dialog.pointSize, dialog.faceName);
        const QFontMetrics metrics(font);
        const platform::BaseUnits units = platform::BaseUnitsOf(font);
        for (size_t i = 0; i < dialog.itemCount; ++i) {
            const DLGITEMDEF &item = dialog.items[i];
            if (std::string(item.className) != "STATIC") {
                continue;
            }
            const QRect rect =
                platform::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units);
            const QString text = platform::ToUnicode(item.text);
            EXPECT_LE(metrics.horizontalAdvance(text), rect.width()) << item.text;
            EXPECT_LE(metrics.height(), rect.height()) << item.text;
        }
    }
}
