// The screen: metrics, the capture with and without a painter, and the
// file and folder choosers.
#include "UiFixture.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "TestKit/TestKit.h"

class ScreenTest : public UiTest {
protected:
    void TearDown() override
    {
        qnui::Screen::Instance().ClearPainter();
        UiTest::TearDown();
    }
};

TEST_F(ScreenTest, MetricsOfAFixedScreen)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(CRect(work), CRect(0, 0, 1920, 1040));
}

TEST_F(ScreenTest, CaptureIsAPngOfTheScreenWithThePaintersView)
{
    auto file = qntest::MakeDir("shots") / "empty.png";
    ASSERT_TRUE(qnui::Screen::Instance().CapturePng(file.string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1920);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1080);
    cairo_surface_destroy(png);

    int calls = 0;
    qnui::Screen::Instance().SetPainter([&](cairo_t* cr, int w, int h) {
        ++calls;
        EXPECT_EQ(w, 1920);
        EXPECT_EQ(h, 1080);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 100, 100);
        cairo_fill(cr);
    });
    std::vector<unsigned char> bytes = qnui::Screen::Instance().CapturePngBytes();
    EXPECT_EQ(calls, 1);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");

    auto painted = file.parent_path() / "painted.png";
    ASSERT_TRUE(qnui::Screen::Instance().CapturePng(painted.string()));
    png = cairo_image_surface_create_from_png(painted.c_str());
    cairo_surface_flush(png);
    auto pixel = [&](int x, int y) {
        const unsigned char* d = cairo_image_surface_get_data(png);
        return *reinterpret_cast<const std::uint32_t*>(d + y * cairo_image_surface_get_stride(png) + x * 4) & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(50, 50), 0xFF0000u);             // the painter's view
    EXPECT_EQ(pixel(500, 500), 0x0063B1u);           // the desktop around it
    cairo_surface_destroy(png);
    EXPECT_FALSE(qnui::Screen::Instance().CapturePng("/nonexistent/dir/x.png"));
}

// A capture is written only as a regular file of its folder: a link out of
// it (to a file or to nothing) or a folder in its place is left as it was,
// and a capture that cannot be written whole (a file size limit here, as a
// full disk) leaves the earlier one whole.
TEST_F(ScreenTest, CaptureReplacesOnlyRegularFilesAndOnlyWhole)
{
    const qntest::OutputTraps traps = qntest::MakeOutputTraps("shotsafe", ".png");
    for (const std::string& name : traps.names)
        EXPECT_FALSE(qnui::Screen::Instance().CapturePng((traps.dir / name).string())) << name;
    EXPECT_TRUE(traps.Untouched());

    const std::filesystem::path shot = traps.dir / "shot.png";
    ASSERT_TRUE(qnui::Screen::Instance().CapturePng(shot.string()));
    const std::string good = qntest::ReadFile(shot);
    EXPECT_EQ(qntest::UnderFileSizeLimit(256, [&] { return qnui::Screen::Instance().CapturePng(shot.string()) ? 1 : 0; }),
              0);
    EXPECT_EQ(qntest::ReadFile(shot), good);
}

// A window painter draws the window's client area, at its place on the
// screen and clipped to it, while the window and its parent are visible.
TEST_F(ScreenTest, WindowPaintersDrawTheirClientAreas)
{
    HWND top = ::CreateWindowEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
    HWND child = ::CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, top, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(top && child);
    int width = 0, height = 0;
    qnui::Screen::Instance().SetWindowPainter(child, [&](cairo_t* cr, int w, int h) {
        width = w;
        height = h;
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_paint(cr);  // the whole surface: the clip keeps it inside
    });
    POINT origin{0, 0};
    ::ClientToScreen(child, &origin);
    const auto green = [&](int x, int y) {
        std::vector<unsigned char> bytes = qnui::Screen::Instance().CapturePngBytes();
        auto file = qntest::MakeDir("shots") / "window.png";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        cairo_surface_flush(png);
        const unsigned char* d = cairo_image_surface_get_data(png);
        const std::uint32_t px =
            *reinterpret_cast<const std::uint32_t*>(d + y * cairo_image_surface_get_stride(png) + x * 4) & 0xFFFFFF;
        cairo_surface_destroy(png);
        return px == 0x00FF00u;
    };
    EXPECT_TRUE(green(origin.x + 1, origin.y + 1));
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 40);
    EXPECT_FALSE(green(origin.x + 60, origin.y + 1)) << "clipped to the client area";
    ::ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(green(origin.x + 1, origin.y + 1)) << "the parent is hidden";
    ::ShowWindow(top, SW_SHOW);
    qnui::Screen::Instance().ClearWindowPainter(child);
    EXPECT_FALSE(green(origin.x + 1, origin.y + 1)) << "cleared";
    qnui::Screen::Instance().SetWindowPainter(child, [](cairo_t*, int, int) { ADD_FAILURE() << "a window that is gone"; });
    ::DestroyWindow(top);
    qnui::Screen::Instance().CapturePngBytes();
    qnui::Screen::Instance().ClearWindowPainter(child);
}

TEST_F(ScreenTest, FileAndFolderChoosers)
{
    auto dir = qntest::MakeDir("choose");
    std::ofstream(dir / "plan.dwg") << "x";
    std::string plan = (dir / "plan.dwg").string();
    std::string missing = (dir / "none.dwg").string();
    std::string folder = dir.string();

    struct Case {
        BOOL open;
        DWORD flags;
        std::string line;
        INT_PTR result;
        std::string path;
    };
    const Case cases[] = {
        {TRUE, OFN_FILEMUSTEXIST, "file:" + plan, IDOK, plan},
        {TRUE, OFN_FILEMUSTEXIST, "file:" + missing, IDCANCEL, ""},
        {FALSE, OFN_OVERWRITEPROMPT, "file:" + (dir / "out").string(), IDOK, (dir / "out.dwg").string()},
        {FALSE, 0, "PLAN", IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        qnui::ScriptInput::Instance().Clear();
        qnui::ScriptInput::Instance().Push(c.line);
        CFileDialog dlg(c.open, "dwg", nullptr, c.flags, "图纸(*.dwg)|*.dwg||");
        EXPECT_EQ(dlg.DoModal(), c.result) << c.line;
        EXPECT_EQ(dlg.GetPathName(), c.path) << c.line;
        EXPECT_EQ(qnui::ScriptInput::Instance().Empty(), c.line != "PLAN");
    }
    qnui::ScriptInput::Instance().Clear();
    Script({("file:" + plan).c_str()});
    CFileDialog open(TRUE);
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetFileName(), "plan.dwg");
    EXPECT_EQ(open.GetFileTitle(), "plan");
    EXPECT_EQ(open.GetFileExt(), "dwg");
    EXPECT_EQ(open.GetFolderPath(), folder);
    EXPECT_TRUE(Logged("[file] 打开: " + plan));

    // The folder browser, with the callback's initial selection and a root.
    std::string initial;
    char name[MAX_PATH] = {};
    BROWSEINFO bi{};
    bi.pszDisplayName = name;
    bi.ulFlags = 0x49;
    bi.lParam = reinterpret_cast<LPARAM>(&initial);
    bi.lpfn = [](HWND hwnd, UINT msg, LPARAM, LPARAM data) -> int {
        if (msg == BFFM_INITIALIZED) ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>("/tmp"));
        *reinterpret_cast<std::string*>(data) = "called";
        return 0;
    };
    LPITEMIDLIST none = nullptr;
    EXPECT_TRUE(FAILED(SHParseDisplayName(missing.c_str(), nullptr, &none, 0, nullptr)));
    EXPECT_EQ(none, nullptr);
    LPITEMIDLIST root = nullptr;
    ASSERT_EQ(SHParseDisplayName(folder.c_str(), nullptr, &root, 0, nullptr), S_OK);
    bi.pidlRoot = root;
    Script({("folder:" + folder).c_str(), "folder:/tmp", ("folder:" + missing).c_str()});
    LPITEMIDLIST chosen = SHBrowseForFolder(&bi);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(initial, "called");
    char path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDList(chosen, path));
    EXPECT_EQ(std::string(path), folder);
    EXPECT_EQ(std::string(name), dir.filename().string());
    CoTaskMemFree(chosen);
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);  // outside the root
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);  // no such folder
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);  // nothing left: cancelled
    EXPECT_TRUE(Logged("refused: outside"));
    ILFree(root);
}
