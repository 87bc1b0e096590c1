// The drawing calls: pens, lines, rectangles and aligned text on the recording printer, window
// contexts inside and outside their painting, and check boxes.
#include "layertest.h"

#include <QImage>

#include <cstring>
#include <string>
#include <vector>

namespace {

using win16test::PrintedItem;

constexpr INT16 LETTER_WIDTH = 20;
constexpr INT16 LETTER_HEIGHT = 40;

class PrinterDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        win16test::RecordingPrinterSetup setup;
        setup.charHeight = LETTER_HEIGHT;
        setup.aveCharWidth = LETTER_WIDTH;
        win16test::UseRecordingPrinter(setup);
        hdc = CreateDC("RECORD", "Test printer", "LPT1:", nullptr);
        ASSERT_NE(hdc, nullptr);
        ASSERT_GT(Escape(hdc, STARTDOC, 5, "Test", nullptr), 0);
    }
    void TearDown() override { DeleteDC(hdc); }

    // The items of one kind, in order.
    static std::vector<PrintedItem> Items(PrintedItem::Kind kind) {
        std::vector<PrintedItem> found;
        for (const PrintedItem &item : win16test::RecordedPrinterItems()) {
            if (item.kind == kind) {
                found.push_back(item);
            }
        }
        return found;
    }

    HDC hdc = nullptr;
};

bool SamePoints(const std::vector<POINT> &a, const std::vector<POINT> &b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(PrinterDrawingTest, LinesAndRectanglesGoToTheDriverWithTheSelectedPen) {
    const HPEN red = CreatePen(PS_DASH, 3, RGB(200, 0, 0));
    ASSERT_NE(red, nullptr);
    const HGDIOBJ black = SelectObject(hdc, red);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(MoveTo(hdc, 10, 20), static_cast<DWORD>(MAKELONG(0, 0)));
    EXPECT_TRUE(LineTo(hdc, 110, 20));
    EXPECT_EQ(MoveTo(hdc, 0, 0), static_cast<DWORD>(MAKELONG(110, 20))) << "LineTo moves it";
    const POINT zigzag[] = {{0, 0}, {50, 100}, {100, 0}};
    EXPECT_TRUE(Polyline(hdc, zigzag, 3));
    EXPECT_EQ(SelectObject(hdc, black), red);
    EXPECT_TRUE(Rectangle(hdc, 5, 6, 300, 400));

    const std::vector<PrintedItem> lines = Items(PrintedItem::LINES);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(SamePoints(lines[0].points, {{10, 20}, {110, 20}}));
    EXPECT_TRUE(SamePoints(lines[1].points, {{0, 0}, {50, 100}, {100, 0}}));
    for (const PrintedItem &line : lines) {
        EXPECT_EQ(line.penStyle, PS_DASH);
        EXPECT_EQ(line.penWidth, 3);
        EXPECT_EQ(line.penColor, RGB(200, 0, 0));
    }
    const std::vector<PrintedItem> boxes = Items(PrintedItem::BOX);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(SamePoints(boxes[0].points, {{5, 6}, {300, 400}}));
    EXPECT_EQ(boxes[0].penStyle, PS_SOLID) << "the black pen again";
    EXPECT_EQ(boxes[0].penColor, RGB(0, 0, 0));
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(PrinterDrawingTest, ADeletedPenStillSelectedDrawsBlack) {
    const HPEN blue = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    SelectObject(hdc, blue);
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_FALSE(DeleteObject(blue)) << "gone";
    EXPECT_EQ(SelectObject(hdc, blue), nullptr) << "not a live object";
    LineTo(hdc, 5, 5);
    const std::vector<PrintedItem> lines = Items(PrintedItem::LINES);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penColor, RGB(0, 0, 0));
    EXPECT_EQ(lines[0].penWidth, 1);
}

TEST_F(PrinterDrawingTest, RefusesWhatCannotBeDrawn) {
    EXPECT_EQ(CreatePen(7, 1, 0), nullptr) << "no such style";
    const POINT one[] = {{1, 1}};
    EXPECT_FALSE(Polyline(hdc, one, 1));
    EXPECT_FALSE(Rectangle(hdc, 10, 10, 10, 20)) << "no width";
    EXPECT_FALSE(LineTo(nullptr, 1, 1));
    EXPECT_EQ(GetTextExtent(nullptr, "x", 1), 0u);
    Escape(hdc, ABORTDOC, 0, nullptr, nullptr);
    EXPECT_FALSE(LineTo(hdc, 1, 1)) << "outside a document";
    EXPECT_TRUE(Items(PrintedItem::LINES).size() == 1u) << "noted all the same";
}

struct AlignRow {
    const char *name;
    UINT align;
    INT16 left, top;  // of "abcd" (80 x 40 dots, ascent 32) put at 400, 300
};

class TextAlignTest : public PrinterDrawingTest, public testing::WithParamInterface<AlignRow> {};

TEST_P(TextAlignTest, PutsTheTextsTopLeftWhereTheAlignmentSays) {
    const AlignRow &row = GetParam();
    EXPECT_EQ(SetTextAlign(hdc, row.align), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(GetTextExtent(hdc, "abcd", 4), static_cast<DWORD>(MAKELONG(80, LETTER_HEIGHT)));
    EXPECT_TRUE(TextOut(hdc, 400, 300, "abcd", 4));
    const std::vector<PrintedItem> texts = Items(PrintedItem::TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, row.left);
    EXPECT_EQ(texts[0].y, row.top);
    EXPECT_EQ(SetTextAlign(hdc, TA_LEFT), row.align);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         testing::Values(AlignRow{"LeftTop", TA_LEFT | TA_TOP, 400, 300},
                                         AlignRow{"RightTop", TA_RIGHT | TA_TOP, 320, 300},
                                         AlignRow{"CenterBottom", TA_CENTER | TA_BOTTOM, 360,
                                                  260},
                                         AlignRow{"LeftBaseline", TA_LEFT | TA_BASELINE, 400,
                                                  268}),
                         RowName());

namespace {

// A window whose WM_PAINT draws a red cross and a framed rectangle, and notes what GetDC
// gave while it painted.
struct PaintProbe {
    bool painted = false;
    BOOL lineOutsidePaint = TRUE;
    BOOL lineInsidePaintFromGetDC = FALSE;
};
PaintProbe probe;

LRESULT PAINTWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hWnd, &ps);
    const HPEN red = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    const HGDIOBJ old = SelectObject(hdc, red);
    Rectangle(hdc, 100, 100, 200, 160);
    MoveTo(hdc, 0, 50);
    LineTo(hdc, 300, 50);
    SelectObject(hdc, old);
    DeleteObject(red);
    const HDC hdcMore = GetDC(hWnd);
    probe.lineInsidePaintFromGetDC = LineTo(hdcMore, 10, 10);
    ReleaseDC(hWnd, hdcMore);
    EndPaint(hWnd, &ps);
    probe.painted = true;
    return 0;
}

class WindowDrawingTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        probe = PaintProbe();
        ASSERT_TRUE(RegisterPaintedClass(hInst, "PAINTWND", PAINTWNDPROC));
    }
};

bool IsRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

}  // namespace

TEST_F(WindowDrawingTest, WhatWmPaintDrawsIsWhatTheWindowShows) {
    const HWND hWnd =
        CreateWindow("PAINTWND", "Paint", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                     nullptr, hInst, nullptr);
    ShowWindow(hWnd, SW_SHOWNORMAL);
    win16test::Pump();
    const QImage picture = GrabImage(hWnd);
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(probe.painted);
    EXPECT_TRUE(probe.lineInsidePaintFromGetDC) << "GetDC draws while the window paints";
    // The grab holds the frame's menu bar above the client area: find the line by its colour.
    int lineRow = -1;
    for (int y = 0; y < picture.height() && lineRow < 0; ++y) {
        if (IsRed(picture.pixel(20, y))) {
            lineRow = y;
        }
    }
    ASSERT_GE(lineRow, 0) << "no red line";
    const int clientTop = lineRow - 50;
    EXPECT_TRUE(IsRed(picture.pixel(150, clientTop + 100))) << "the rectangle's top edge";
    const QRgb inside = picture.pixel(150, clientTop + 130);
    EXPECT_EQ(qRed(inside), 255) << "filled white";
    EXPECT_EQ(qGreen(inside), 255);
    DestroyWindow(hWnd);
}

TEST_F(WindowDrawingTest, OutsideItsPaintingAContextMeasuresButDrawsNothing) {
    const HWND hWnd = ShowMain();
    const HDC hdc = GetDC(hWnd);
    ASSERT_NE(hdc, nullptr);
    EXPECT_FALSE(LineTo(hdc, 20, 20));
    EXPECT_FALSE(TextOut(hdc, 0, 0, "x", 1));
    const DWORD extent = GetTextExtent(hdc, "Speed", 5);
    EXPECT_GT(LOWORD(extent), LOWORD(GetTextExtent(hdc, "S", 1)));
    EXPECT_GT(HIWORD(extent), 0);
    EXPECT_GT(GetDeviceCaps(hdc, LOGPIXELSY), 0);
    RECT client;
    GetClientRect(hWnd, &client);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), client.right);
    EXPECT_EQ(ReleaseDC(hWnd, hdc), 1);
    EXPECT_EQ(ReleaseDC(hWnd, hdc), 0) << "released already";
    EXPECT_EQ(GetTextExtent(hdc, "x", 1), 0u);
    EXPECT_EQ(GetDC(nullptr), nullptr);
    DestroyWindow(hWnd);
}

TEST_F(WindowDrawingTest, ScreenToClientUndoesClientToScreen) {
    const HWND hWnd = ShowMain();
    POINT point = {30, 40};
    ClientToScreen(hWnd, &point);
    ScreenToClient(hWnd, &point);
    EXPECT_EQ(point.x, 30);
    EXPECT_EQ(point.y, 40);
    DestroyWindow(hWnd);
}

TEST_F(LayerTest, CheckBoxesKeepTheirStateAndReportClicks) {
    const HWND hDlg =
        CreateDialog(hInst, "CHECKS", nullptr, reinterpret_cast<FARPROC>(LOGDLGPROC));
    ASSERT_NE(hDlg, nullptr);
    win16test::Pump();
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_AUTOCHECK), 0u);
    CheckDlgButton(hDlg, IDC_MANUALCHECK, 1);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_MANUALCHECK), 1u);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_CHECKSEDIT), 0u) << "not a check box";
    EXPECT_EQ(ItemText(hDlg, IDC_AUTOCHECK), "&Automatic");

    win16test::Click(GetDlgItem(hDlg, IDC_AUTOCHECK));
    win16test::Click(GetDlgItem(hDlg, IDC_MANUALCHECK));
    win16test::Pump();
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_AUTOCHECK), 1u) << "ticks itself";
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_MANUALCHECK), 1u) << "waits for its window";
    EXPECT_EQ(testLog.Notifications(IDC_AUTOCHECK), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(testLog.Notifications(IDC_MANUALCHECK), std::vector<WORD>{BN_CLICKED});

    win16test::PressKey('A', false, false, true);  // its mnemonic
    win16test::Pump(hDlg);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_AUTOCHECK), 0u);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_AUTOCHECK));
    DestroyWindow(hDlg);
}
