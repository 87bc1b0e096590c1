// Window contexts where the screen has two pixels to each of the client area's (the run sets
// QT_SCALE_FACTOR=2): they count in the screen's pixels, so that a line one unit wide is one of
// them, and text measures as it shows.
#include "layertest.h"
#include "windowtable.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

namespace {

constexpr INT16 LINE_X = 11;  // in the context's units: an odd one falls inside a client pixel

struct FineProbe {
    INT16 width = 0;       // HORZRES
    INT16 textHeight = 0;  // of "0"
    INT16 paintRight = 0;  // of the PAINTSTRUCT's rectangle
};
FineProbe fine;

LRESULT FINEWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hWnd, &ps);
    fine.width = GetDeviceCaps(hdc, HORZRES);
    fine.textHeight = static_cast<INT16>(HIWORD(GetTextExtent(hdc, "0", 1)));
    fine.paintRight = ps.rcPaint.right;
    MoveTo(hdc, LINE_X, 0);
    LineTo(hdc, LINE_X, GetDeviceCaps(hdc, VERTRES));
    EndPaint(hWnd, &ps);
    return 0;
}

class FineDrawingTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        fine = FineProbe();
        ASSERT_TRUE(RegisterPaintedClass(hInst, "FINEWND", FINEWNDPROC));
    }
};

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

}  // namespace

TEST_F(FineDrawingTest, AContextCountsInTheScreensPixels) {
    const HWND hWnd = CreateWindow("FINEWND", "Fine", WS_POPUP, 0, 0, 200, 100, nullptr,
                                   nullptr, hInst, nullptr);
    ShowWindow(hWnd, SW_SHOWNORMAL);
    win16test::Pump();
    const QWidget *client = platform::Lookup(hWnd)->client;
    ASSERT_EQ(client->devicePixelRatioF(), 2.0) << "the run's QT_SCALE_FACTOR";
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    EXPECT_EQ(fine.width, 2 * rcClient.right);
    EXPECT_EQ(fine.paintRight, 2 * rcClient.right);
    EXPECT_NEAR(fine.textHeight, 2 * QFontMetrics(client->font()).height(), 2);
    const QImage picture = GrabImage(hWnd);
    ASSERT_EQ(picture.width(), 2 * rcClient.right);
    const int row = picture.height() / 2;
    EXPECT_TRUE(IsDark(picture.pixel(LINE_X, row)));
    EXPECT_FALSE(IsDark(picture.pixel(LINE_X - 1, row)));
    EXPECT_FALSE(IsDark(picture.pixel(LINE_X + 1, row)));
    DestroyWindow(hWnd);
}
