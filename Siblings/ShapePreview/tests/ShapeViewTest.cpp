// Shape files: reading, their box, and the view's picture.
#include "ShapePreview/CVectorView.h"
#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The font caches that drawing texts filled are not leaks of ours.
class FontCaches : public ::testing::Environment {
public:
    void TearDown() override
    {
        cairo_debug_reset_static_data();
        FcFini();
    }
};
const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

std::string ReadStirrup()
{
    std::ifstream in(std::string(QN_SHAPE_DATA) + "/stirrup.ld", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShapeFileTest, RecordsAreRead)
{
    CGraphicDocument doc;
    ASSERT_EQ(doc.Load("QNLD 1\r\n# c\n\nL 0 0 10 0\r\nA 0 0 5 0 90\nT 1 2 3 长 100\n"), 1);
    ASSERT_EQ(doc.Items().size(), 3u);
    EXPECT_EQ(doc.Items()[0].kind, CShapeItem::Line);
    EXPECT_DOUBLE_EQ(doc.Items()[0].x2, 10);
    EXPECT_EQ(doc.Items()[1].kind, CShapeItem::Arc);
    EXPECT_DOUBLE_EQ(doc.Items()[1].end, 90);
    EXPECT_EQ(doc.Items()[2].text, "长 100") << "the rest of the line, blanks kept";
    EXPECT_DOUBLE_EQ(doc.Items()[2].height, 3);
}

TEST(ShapeFileTest, FaultyFilesAreRefusedWhole)
{
    for (const char* bad : {"L 0 0 10\n", "L 0 0 10 0 5\n", "A 0 0 0 0 90\n", "A 0 0 -1 0 90\n", "T 0 0 0 x\n",
                            "T 0 0 1\n", "X 1 2\n", "L 0 0 1e999 0\n", "L 0 0 1,5 0\n", "QNLD 2\nL 0 0 1 1\n",
                            "L 0 0 nan 0\n"}) {
        CGraphicDocument doc;
        ASSERT_EQ(doc.Load("L 0 0 1 1\n"), 1);
        std::string why;
        EXPECT_EQ(doc.Load(bad, &why), 0) << bad;
        EXPECT_TRUE(doc.Items().empty()) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST(ShapeFileTest, ExtentsTakeArcsAndTexts)
{
    CGraphicDocument doc;
    // A quarter arc from 0 to 90 around (0, 0), radius 10: box 0..10 x 0..10;
    // an arc from 350 to 10 passes 0 degrees (x = 10 at y = 0).
    ASSERT_EQ(doc.Load("A 0 0 10 0 90\nA 100 0 10 350 10\n"), 1);
    CShapeBox b = doc.Extents();
    EXPECT_NEAR(b.minX, 0, 1e-9);
    EXPECT_NEAR(b.maxX, 110, 1e-9);
    EXPECT_NEAR(b.maxY, 10, 1e-9);
    EXPECT_NEAR(b.minY, -10 * std::sin(10 * 3.14159265358979323846 / 180), 1e-9);  // -1.7365
    // "长12": three characters of height 10 are 3 * 0.6 * 10 = 18 wide.
    ASSERT_EQ(doc.Load("T 5 5 10 长12\n"), 1);
    b = doc.Extents();
    EXPECT_NEAR(b.maxX, 23, 1e-9);
    EXPECT_NEAR(b.maxY, 15, 1e-9);
}

// Angles far beyond one turn are reduced before the quadrants are walked
// (stepping them by whole turns would never end), and a sweep counts once.
TEST(ShapeFileTest, ArcsOfHugeAnglesAreReducedToOneTurn)
{
    constexpr double kRad = 3.14159265358979323846 / 180;
    CGraphicDocument doc;
    // 1e17 degrees is 280 (1e17 = 280 modulo 360): the arc runs from 280 to 360.
    ASSERT_EQ(doc.Load("A 0 0 10 1e17 0\n"), 1);
    CShapeBox b = doc.Extents();
    EXPECT_NEAR(b.minX, 10 * std::cos(280 * kRad), 1e-9);
    EXPECT_NEAR(b.maxX, 10, 1e-9);
    EXPECT_NEAR(b.minY, 10 * std::sin(280 * kRad), 1e-9);
    EXPECT_NEAR(b.maxY, 0, 1e-9);
    // A sweep of many turns is one full circle.
    ASSERT_EQ(doc.Load("A 0 0 10 0 1e17\n"), 1);
    b = doc.Extents();
    EXPECT_NEAR(b.minX, -10, 1e-9);
    EXPECT_NEAR(b.minY, -10, 1e-9);
    EXPECT_NEAR(b.maxY, 10, 1e-9);
    // Ends so far apart that their difference overflows: the arc runs between
    // the ends reduced to one turn (the walk of its quadrants ends).
    ASSERT_EQ(doc.Load("A 0 0 10 1.7e308 -1.7e308\n"), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(5);
        const CShapeBox c = doc.Extents();
        _exit(!c.empty && std::isfinite(c.minX) && std::isfinite(c.maxY) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the quadrant walk of the arc did not end";
    double start = 0, sweep = 0;
    ArcSweep(doc.Items()[0], start, sweep);
    EXPECT_TRUE(std::isfinite(sweep) && sweep >= 0 && sweep <= 360) << sweep;
    EXPECT_NEAR(sweep, std::fmod(std::fmod(-1.7e308, 360.0) - std::fmod(1.7e308, 360.0) + 720.0, 360.0), 1e-9);
    // The view draws it as one circle too.
    CVectorView view;
    ASSERT_EQ(view.GetDocument()->Load("A 0 0 10 1e17 -1e17\n"), 1);
    view.ZoomAll();
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()), &cairo_destroy);
    view.Draw(cr.get(), 40, 30);
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
}

// Darkness of a pixel of an RGB24 surface (0 white .. 765 black).
int Dark(cairo_surface_t* s, int x, int y)
{
    const unsigned char* p = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x;
    return 765 - p[0] - p[1] - p[2];
}

TEST(ShapeViewTest, StirrupIsDrawnFittedToTheView)
{
    const std::string file = ReadStirrup();
    ASSERT_FALSE(file.empty());
    CVectorView view;
    ASSERT_EQ(view.LoadFile(reinterpret_cast<const unsigned char*>(file.data()), static_cast<int>(file.size())), 1);
    view.ZoomAll();
    // Box: x 0 .. 430 + 3 * 0.6 * 40 = 502, y -60 .. 600, so 502 x 660; the
    // 400 x 300 view takes min(360 / 502, 270 / 660) = 0.40909.
    EXPECT_NEAR(view.Scale(), 270.0 / 660.0, 1e-9);

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()), &cairo_destroy);
    view.Draw(cr.get(), 400, 300);
    cairo_surface_flush(s.get());
    // Pixel = point * k + offset, k = 0.40909, offset x = 200 - k * 251 =
    // 97.32, offset y = 150 - k * 270 = 39.55, y turned down (300 - ...).
    const double k = 270.0 / 660.0, ox = 200 - k * 251, oy = 150 - k * 270;
    const auto X = [&](double x) { return static_cast<int>(x * k + ox); };
    const auto Y = [&](double y) { return static_cast<int>(300 - (y * k + oy)); };
    EXPECT_GT(Dark(s.get(), X(200), Y(0)), 300) << "bottom bar";
    EXPECT_GT(Dark(s.get(), X(400), Y(300)), 300) << "right bar";
    EXPECT_GT(Dark(s.get(), X(73), Y(567)), 300) << "hook";  // on 40,600 - 93,547
    EXPECT_EQ(Dark(s.get(), X(200), Y(300)), 0) << "inside the stirrup";
    EXPECT_EQ(Dark(s.get(), 2, 2), 0) << "margin";
    // The sizes are drawn below and right of the bars.
    int ink = 0;
    for (int x = X(150); x < X(280); ++x)
        for (int y = Y(-20); y < Y(-70); ++y) ink += Dark(s.get(), x, y) > 0;
    EXPECT_GT(ink, 10) << "the text 400";

    const std::string png = (qntest::MakeDir("png") / "stirrup.png").string();
    EXPECT_EQ(view.SaveAsPng(png), 1);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> back(
        cairo_image_surface_create_from_png(png.c_str()), &cairo_surface_destroy);
    EXPECT_EQ(cairo_image_surface_get_width(back.get()), 400);
}

// The picture is written only as a regular file of its folder: a link out
// of it (to a file or to nothing) or a folder in its place is left as it
// was, and a picture that cannot be written whole (a file size limit here,
// as a full disk) leaves the earlier one whole.
TEST(ShapeViewTest, SaveAsPngReplacesOnlyRegularFilesAndOnlyWhole)
{
    namespace fs = std::filesystem;
    CVectorView view;
    const std::string f = "L 0 0 100 100\nL 0 100 100 0\n";
    ASSERT_EQ(view.LoadFile(reinterpret_cast<const unsigned char*>(f.data()), static_cast<int>(f.size())), 1);
    view.ZoomAll();
    const qntest::OutputTraps traps = qntest::MakeOutputTraps("pngsafe", ".png");
    for (const std::string& name : traps.names) EXPECT_EQ(view.SaveAsPng((traps.dir / name).string()), 0) << name;
    EXPECT_TRUE(traps.Untouched());

    const fs::path png = traps.dir / "shape.png";
    ASSERT_EQ(view.SaveAsPng(png.string()), 1);
    const std::string good = qntest::ReadFile(png);
    EXPECT_EQ(qntest::UnderFileSizeLimit(64, [&] { return view.SaveAsPng(png.string()) == 0 ? 0 : 1; }), 0);
    EXPECT_EQ(qntest::ReadFile(png), good);
}

TEST(ShapeViewTest, ResetAndEmptyFiles)
{
    CVectorView view;
    const std::string f = "L 0 0 1 1\n";
    ASSERT_EQ(view.LoadFile(reinterpret_cast<const unsigned char*>(f.data()), static_cast<int>(f.size())), 1);
    view.GetDocument()->Reset();
    EXPECT_TRUE(view.GetDocument()->Items().empty());
    EXPECT_EQ(view.LoadFile(nullptr, 0), 0);
    view.ZoomAll();  // an empty document keeps scale 1
    EXPECT_DOUBLE_EQ(view.Scale(), 1.0);
}

}  // namespace
