// The screenshot: the screen as PNG with a red frame round the focus window.
#include <gtest/gtest.h>

#include <cairo.h>

#include "Dialog_QNNetError.h"
#include "FaultPost/QNTryCatch.h"
#include "FaultTestUtil.h"
#include "Ui/WinApi.h"

namespace {

class PictureWriter : public CQNTryCatch {
public:
    using CQNTryCatch::CreateScreenPic;
};

// The pixel as 0xRRGGBB.
std::uint32_t Pixel(const std::string& png, int x, int y)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    std::uint32_t v = 0xFFFFFFFF;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
        x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        v = reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return v;
}

// The capture draws window captions through the font library, whose caches
// live for the process; so the pictures are taken in a child.
TEST(ScreenPicture, FramesTheFocusWindowInRedAndOnlyWhenThereIsOne)
{
    const std::string framed = (qntest::TempDir() / "framed.png").string();
    const std::string plain = (qntest::TempDir() / "plain.png").string();
    const auto rectFile = qntest::TempDir() / "rect.txt";
    int status = faulttest::RunInChild([&] {
        CDialog_QNNetError dialog;
        if (!dialog.Create(CDialog_QNNetError::IDD)) _exit(3);
        dialog.ShowWindow(SW_SHOW);
        HWND button = GetDlgItem(dialog.m_hWnd, IDOK);
        SetFocus(button);
        if (GetFocus() != button) _exit(4);
        RECT r{};
        GetWindowRect(button, &r);
        std::ofstream(rectFile) << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
        PictureWriter writer;
        if (writer.CreateScreenPic(framed) != 1) _exit(5);
        SetFocus(nullptr);
        writer.CreateScreenPic(plain);
        _exit(0);
    });
    ASSERT_EQ(status, 0);
    RECT r{};
    std::ifstream(rectFile) >> r.left >> r.top >> r.right >> r.bottom;
    ASSERT_GT(r.right, r.left);
    const int midY = (r.top + r.bottom) / 2, midX = (r.left + r.right) / 2;

    // The frame runs 4 pixels outside the window, 3 pixels wide, on all four sides.
    for (auto [x, y] : {std::pair{r.left - 4, midY}, {r.right + 4, midY}, {midX, r.top - 4}, {midX, r.bottom + 4}})
        EXPECT_EQ(Pixel(framed, x, y), 0xFF0000u) << x << "," << y;
    EXPECT_NE(Pixel(framed, r.left - 8, midY), 0xFF0000u);
    EXPECT_NE(Pixel(plain, r.left - 4, midY), 0xFF0000u);
}

}  // namespace
