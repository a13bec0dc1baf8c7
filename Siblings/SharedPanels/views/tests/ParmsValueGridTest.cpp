// The parameter grid tells its parent of a user's move of the current cell;
// the shape view with a parameter text.
#include "SharedPanels/CGridCtrl_ParmsValue.h"
#include "SharedPanels/CVectorViewParm_Parms.h"

#include "TableCache/NDataModelDataSet.h"
#include "Ui/Screen.h"
#include "Ui/Ui.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <vector>

namespace {

class CNotifyParent : public CWnd {
public:
    std::vector<std::pair<int, int>> cells;  // (row, col) of each -181
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* info = reinterpret_cast<GridNotifyInfo*>(lParam);
        if (static_cast<int>(info->hdr.code) == GN_CELLCHANGED) cells.emplace_back(info->nRow, info->nCol);
        *result = 0;
        return TRUE;
    }
};

class ParmsValueGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 400, 200), &parent, 200));
        set.AddField("id", 3);
        set.AddField("name", 15);
        for (int k = 1; k <= 3; ++k) set.SetAsInteger("id", set.InsertRow(0), k);
        grid.LoadGridSet(R"xml(<g><GridHeaderFace>
            <c ColumnName="id" Width="50"/><c ColumnName="name" Width="80"/>
        </GridHeaderFace></g>)xml");
        grid.SetDataSet(&set);
    }
    void TearDown() override { qnui::DestroyAllWindows(); }

    CNotifyParent parent;
    CGridCtrl_ParmsValue grid;
    NDataModelDataSet set;
};

TEST_F(ParmsValueGridTest, AClickOnAnotherRowNotifiesOnceAndCodeMovesNothing)
{
    const int header = grid.GetHeader()->GetHeight();
    const int rowHeight = grid.GetRowHeight();
    grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, header + 2 * rowHeight + 2));  // row 2
    ASSERT_EQ(parent.cells, (std::vector<std::pair<int, int>>{{2, 0}}));
    grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, header + 2 * rowHeight + 2));  // the same cell
    EXPECT_EQ(parent.cells.size(), 1u);
    grid.SetRow(0);  // from code
    EXPECT_EQ(parent.cells.size(), 1u);
    grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(parent.cells.size(), 2u);
    EXPECT_EQ(parent.cells.back(), std::make_pair(1, 0));
}

// A layout key that is not there gives an empty layout text: a grid without
// columns, which takes clicks and keys without harm.
TEST_F(ParmsValueGridTest, AnEmptyLayoutGivesAnEmptyGrid)
{
    CGridCtrl_ParmsValue bare;
    ASSERT_TRUE(bare.Create(WS_VISIBLE, CRect(0, 200, 400, 400), &parent, 201));
    bare.LoadGridSet("");
    bare.SetDataSet(&set);
    bare.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 40));
    bare.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(bare.GetDataSet(0), &set);
    bare.SetDataSet(nullptr);
    bare.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(bare.GetDataSet(0), nullptr);
}

TEST(VectorViewParmTest, TheValueIsDrawnOverThePicture)
{
    CVectorViewParm_Parms view;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 50);
    cairo_t* cr = cairo_create(s);
    const auto ink = [&] {
        view.Draw(cr, 100, 50);
        cairo_surface_flush(s);
        int n = 0;
        const unsigned char* d = cairo_image_surface_get_data(s);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) n += d[y * cairo_image_surface_get_stride(s) + 4 * x + 1] < 200;
        return n;
    };
    EXPECT_EQ(ink(), 0);
    view.SetValue("12");
    EXPECT_EQ(view.GetValue(), "12");
    EXPECT_GT(ink(), 5);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The font caches that drawing the text filled are not leaks of ours.
    cairo_debug_reset_static_data();
    FcFini();
}

// The view draws its window into the screen capture only while it lives:
// a view that goes before its window (here detached from it first) leaves
// the capture, which draws the window without it.
TEST(VectorViewParmTest, AViewGoneBeforeItsWindowLeavesTheScreenCapture)
{
    HWND top = ::CreateWindowEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    HWND child = ::CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 80, top, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(top && child);
    struct CountingView : CVectorViewParm_Parms {
        int* draws;
        explicit CountingView(int* d) : draws(d) {}
        void Draw(cairo_t* cr, int width, int height) const override
        {
            ++*draws;
            CVectorViewParm_Parms::Draw(cr, width, height);
        }
    };
    int draws = 0;
    auto view = std::make_unique<CountingView>(&draws);
    ASSERT_TRUE(view->SubclassWindow(child));
    qnui::Screen::Instance().CapturePngBytes();
    EXPECT_EQ(draws, 1);
    view->Detach();
    view.reset();
    ASSERT_TRUE(::IsWindow(child));
    qnui::Screen::Instance().CapturePngBytes();  // a dead view drawn would fail under the sanitizer
    EXPECT_EQ(draws, 1);
    ::DestroyWindow(top);
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace
