// The fixture of the layer's tests: the test resources' instance, the logging window class
// and a main window made from it.
#pragma once

#include "messagelog.h"
#include "testresources.h"
#include "win16.h"
#include "win16test.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

// Names the cases of a parameter table after the name in their row.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row> &row) const {
        return row.param.name;
    }
};

// Prints a row of a parameter table as its name, which also names its test in ctest.
template <typename Row>
requires requires(const Row &row) {
    row.name;
}
void PrintTo(const Row &row, std::ostream *out) {
    *out << row.name;
}

// The window as it is drawn; a null image when it cannot be taken. The picture passes through a
// file of this process's own, since tests run side by side.
inline QImage GrabImage(HWND hWnd) {
    const std::string path = testing::TempDir() + "grab-" + std::to_string(getpid()) + ".png";
    QImage image;
    if (win16test::GrabWindow(hWnd, path.c_str())) {
        image.load(QString::fromStdString(path));
    }
    std::remove(path.c_str());
    return image;
}

// A class of the tests' own on a window-coloured background, painted by its procedure.
inline BOOL RegisterPaintedClass(HINSTANCE hInst, const char *name, WINDOWPROC wndProc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = wndProc;
    wc.hInstance = hInst;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

class LayerTest : public testing::Test {
protected:
    void SetUp() override {
        testLog = MessageLog();
        hInst = win16test::MakeInstance(&testResources);
        ASSERT_TRUE(RegisterTestClass(hInst));
    }
    void TearDown() override { testLog = MessageLog(); }

    HWND CreateMain() {
        return CreateWindow("TESTWND", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                            nullptr, hInst, nullptr);
    }
    HWND ShowMain() {
        const HWND hWnd = CreateMain();
        ShowWindow(hWnd, SW_SHOWNORMAL);
        win16test::Pump();
        return hWnd;
    }
    HWND OpenForm(HWND owner) {
        return CreateDialog(hInst, "FORM", owner, reinterpret_cast<FARPROC>(LOGDLGPROC));
    }
    static std::string ItemText(HWND hDlg, INT16 id) {
        return win16test::WindowText(GetDlgItem(hDlg, id));
    }

    HINSTANCE hInst = nullptr;
};
