// The preview of the rebar graph dialog in the screen capture: the stirrup
// of the fixture, with its hooks and sizes, as a PNG of the screen.
#include "BendViewer/CDialog_DiagramImport.h"

#include "DiagramProject.h"
#include "DialogFixture.h"
#include "Ui/Screen.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The font caches that drawing texts filled are not leaks of ours.
class CaptureFontCaches : public ::testing::Environment {
public:
    void TearDown() override
    {
        cairo_debug_reset_static_data();
        FcFini();
    }
};
const auto* const kCaptureFontCaches = ::testing::AddGlobalTestEnvironment(new CaptureFontCaches);

// The dialog, capturing the screen when "确定" is pressed (while it is up).
class CapturingGJDialog : public CDialog_GJVectorInfo {
public:
    std::string png;
    RECT view{};  // the preview's client rectangle on the screen
    int viewWidth = 0, viewHeight = 0;

    void OnOK() override
    {
        m_view.GetClientRect(&view);
        viewWidth = view.right - view.left;
        viewHeight = view.bottom - view.top;
        m_view.ClientToScreen(&view);
        EXPECT_TRUE(qnui::Screen::Instance().CapturePng(png));
        CDialog_GJVectorInfo::OnOK();
    }
};

using PreviewCaptureTest = BendViewerDialogTest;

TEST_F(PreviewCaptureTest, TheStirrupShowsInTheScreenCapture)
{
    bvfixture::WriteDiagramProject();
    CapturingGJDialog dialog;
    dialog.png = (qntest::MakeDir("capture") / "stirrup.png").string();
    ASSERT_EQ(Run({"dlg:ok"}, dialog), IDOK);
    ASSERT_EQ(dialog.CurrentId(), 3) << "the first row's diagram, the stirrup";
    if (const char* keep = std::getenv("QN_BENDVIEWER_PICTURE"); keep && *keep)
        std::filesystem::copy_file(dialog.png, keep, std::filesystem::copy_options::overwrite_existing);

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create_from_png(dialog.png.c_str()), &cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    // Darkness of a screen pixel (0 white .. 765 black).
    const auto dark = [&](int x, int y) {
        const unsigned char* p = data + y * stride + 4 * x;
        return 765 - p[0] - p[1] - p[2];
    };
    // The view fits the stirrup's box (x 0 .. 502, y -60 .. 600) with a 5%
    // margin, centred; a point of the drawing on the screen:
    const CShapeBox box = dialog.View().GetDocument()->Extents();
    const double w = dialog.viewWidth, h = dialog.viewHeight;
    ASSERT_GT(w, 100);
    const double k = std::min(0.9 * w / (box.maxX - box.minX), 0.9 * h / (box.maxY - box.minY));
    const double ox = w / 2 - k * (box.minX + box.maxX) / 2, oy = h / 2 - k * (box.minY + box.maxY) / 2;
    const auto X = [&](double x) { return dialog.view.left + static_cast<int>(x * k + ox); };
    const auto Y = [&](double y) { return dialog.view.top + static_cast<int>(h - (y * k + oy)); };
    // Ink of a small square around the point (the bars are 1.5 pixels wide).
    const auto inkNear = [&](double x, double y) {
        int best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) best = std::max(best, dark(X(x) + dx, Y(y) + dy));
        return best;
    };
    EXPECT_GT(inkNear(200, 0), 300) << "bottom bar";
    EXPECT_GT(inkNear(400, 300), 300) << "right bar";
    EXPECT_GT(inkNear(0, 300), 300) << "left bar";
    EXPECT_GT(inkNear(73, 567), 300) << "hook";  // on 40,600 - 93,547
    EXPECT_GT(inkNear(26, 534), 300) << "the other hook";  // on 0,560 - 53,507
    EXPECT_EQ(dark(X(200), Y(300)), 0) << "inside the stirrup, white";
    int ink = 0;
    for (int x = X(150); x < X(260); ++x)
        for (int y = Y(-25); y < Y(-60); ++y) ink += dark(x, y) > 0;
    EXPECT_GT(ink, 10) << "the size 400 under the bottom bar";
    ink = 0;
    for (int x = X(430); x < X(500); ++x)
        for (int y = Y(320); y < Y(280); ++y) ink += dark(x, y) > 0;
    EXPECT_GT(ink, 10) << "the size 600 beside the right bar";
    // Outside the preview: the dialog's face, not the picture's white.
    EXPECT_NE(dark(dialog.view.left - 20, dialog.view.top + 20), 0);
}

}  // namespace
