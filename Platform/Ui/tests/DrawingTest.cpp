// Device contexts that record, the objects selected into them, images from
// files and image lists.
#include "UiFixture.h"

#include <fstream>

#include "TestKit/TestKit.h"

namespace {

using Kind = qnui::DrawOp::Kind;

// A coloured-text window that paints double-buffered: the control's own
// painting into a memory context, its own text over it, then one copy.
class CBufferedTree : public CTreeCtrl {
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect clip;
        dc.GetClipBox(&clip);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, clip.Width(), clip.Height());
        CBitmap* old = mem.SelectObject(&bitmap);
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.m_hDC), 0);
        mem.SetTextColor(RGB(200, 0, 0));
        mem.SetBkColor(::GetSysColor(COLOR_WINDOW));
        mem.TextOut(40, 1, "红色");
        dc.BitBlt(10, 5, clip.Width(), clip.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBufferedTree, CTreeCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void WriteFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// A 24-bit DIB (header and bottom-up rows) of w x h, every pixel `rgb`, the
// top-left one red.
std::string Dib(int w, int h, std::uint32_t rgb, int heightFactor)
{
    std::string s;
    Put32(s, 40);
    Put32(s, static_cast<std::uint32_t>(w));
    Put32(s, static_cast<std::uint32_t>(h * heightFactor));
    Put16(s, 1);
    Put16(s, 24);
    for (int i = 0; i < 6; ++i) Put32(s, 0);
    int stride = (w * 3 + 3) / 4 * 4;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = (x == 0 && y == 0) ? 0xFF0000 : rgb;
            s.push_back(static_cast<char>(c & 0xFF));
            s.push_back(static_cast<char>((c >> 8) & 0xFF));
            s.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        for (int p = w * 3; p < stride; ++p) s.push_back(0);
    }
    if (heightFactor == 2) s.append(static_cast<std::size_t>((w + 31) / 32 * 4 * h), '\0');  // the icon's mask
    return s;
}

std::string Bmp(int w, int h)
{
    std::string dib = Dib(w, h, 0x00FF00, 1);
    std::string s = "BM";
    Put32(s, static_cast<std::uint32_t>(14 + dib.size()));
    Put32(s, 0);
    Put32(s, 14 + 40);
    return s + dib;
}

std::string Ico(std::initializer_list<int> sizes)
{
    std::vector<std::string> images;
    for (int n : sizes) images.push_back(Dib(n, n, 0x0000FF, 2));
    std::string s;
    Put16(s, 0);
    Put16(s, 1);
    Put16(s, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    std::size_t i = 0;
    for (int n : sizes) {
        s.push_back(static_cast<char>(n));
        s.push_back(static_cast<char>(n));
        s.push_back(0);
        s.push_back(0);
        Put16(s, 1);
        Put16(s, 24);
        Put32(s, static_cast<std::uint32_t>(images[i].size()));
        Put32(s, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
        ++i;
    }
    for (const auto& img : images) s += img;
    return s;
}

}  // namespace

class DrawingTest : public UiTest {};

TEST_F(DrawingTest, PaintRecordsTheBufferedDrawingShifted)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    CBufferedTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
    tree.InsertItem("第一");
    tree.InsertItem("第二");
    qnui::PumpMessages();  // painting happens once the queue is empty
    std::vector<qnui::DrawOp> ops = qnui::PaintRecord(tree.m_hWnd);
    ASSERT_EQ(ops.size(), 1u);
    ASSERT_EQ(ops[0].kind, Kind::BitBlt);
    EXPECT_EQ(CRect(ops[0].rect), CRect(10, 5, 210, 105));
    EXPECT_EQ(qnui::TextsOf(ops), (std::vector<std::string>{"第一", "第二", "红色"}));
    EXPECT_EQ(ops[0].source.front().kind, Kind::FillRect);  // the tree's own background
    EXPECT_EQ(ops[0].source.front().color, ::GetSysColor(COLOR_WINDOW));
    const qnui::DrawOp& red = ops[0].source.back();
    EXPECT_EQ(red.color, RGB(200, 0, 0));
    EXPECT_EQ(red.rect.left, 50);  // 40 in the buffer, copied 10 to the right
    EXPECT_EQ(red.rect.top, 6);
    EXPECT_EQ(red.fontHeight, 12);

    tree.SetItemText(tree.GetRootItem(), "改");
    qnui::PumpMessages();
    EXPECT_EQ(qnui::TextsOf(qnui::PaintRecord(tree.m_hWnd)), (std::vector<std::string>{"改", "第二", "红色"}));
}

TEST_F(DrawingTest, SelectionColoursAndStockObjects)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 30));
    dc.SelectObject(&bitmap);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* old = dc.SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, ::GetStockObject(BLACK_PEN));
    CBrush brush(RGB(9, 9, 9));
    dc.SelectObject(&brush);
    dc.Rectangle(1, 1, 10, 10);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Ellipse(0, 0, 5, 5);
    dc.MoveTo(0, 0);
    dc.LineTo(8, 8);
    dc.FillSolidRect(2, 2, 3, 3, RGB(7, 7, 7));
    EXPECT_EQ(dc.GetBkColor(), RGB(7, 7, 7));  // as the class library leaves it
    CRect calc(0, 0, 0, 0);
    dc.DrawText("ab中", &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc, CRect(0, 0, 24, 12));  // ASCII half width, Chinese full width
    dc.SelectObject(old);

    std::vector<qnui::DrawOp> ops = dc.Recorded();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Kind::Rectangle);
    EXPECT_EQ(ops[0].color, RGB(9, 9, 9));
    EXPECT_EQ(ops[0].lineColor, RGB(1, 2, 3));
    EXPECT_FALSE(ops[1].filled);
    EXPECT_EQ(ops[2].kind, Kind::Line);
    EXPECT_EQ(ops[3].color, RGB(7, 7, 7));
    EXPECT_FALSE(::DeleteObject(::GetStockObject(BLACK_PEN)));
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(::GetObjectType(pen.m_hObject), 0u);
}

TEST_F(DrawingTest, ImagesFromFiles)
{
    auto dir = qntest::MakeDir("images");
    WriteFile(dir / "logo.bmp", Bmp(5, 3));
    WriteFile(dir / "app.ico", Ico({16, 32}));
    WriteFile(dir / "broken.bmp", "BM not really");

    auto* bmp = static_cast<HBITMAP>(::LoadImage(nullptr, (dir / "logo.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bmp, nullptr);
    BITMAP info{};
    ASSERT_EQ(::GetObject(bmp, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(static_cast<std::uint32_t*>(info.bmBits)[0], 0xFF0000u);  // top-left, from a bottom-up file
    EXPECT_EQ(static_cast<std::uint32_t*>(info.bmBits)[1], 0x00FF00u);
    auto* scaled = static_cast<HBITMAP>(::LoadImage(nullptr, (dir / "logo.bmp").c_str(), IMAGE_BITMAP, 50, 30, LR_LOADFROMFILE));
    ::GetObject(scaled, sizeof(info), &info);
    EXPECT_EQ(CSize(info.bmWidth, info.bmHeight), CSize(50, 30));

    auto* icon = static_cast<HICON>(::LoadImage(nullptr, (dir / "app.ico").c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24, 0, 4));
    EXPECT_EQ(list.Add(icon), 0);
    EXPECT_EQ(ImageList_Add(list, bmp, nullptr), -1);  // 5 pixels wide: no 16-pixel image in it
    CBitmap strip;
    strip.CreateBitmap(48, 16, 1, 32, nullptr);
    EXPECT_EQ(list.Add(&strip, static_cast<CBitmap*>(nullptr)), 1);
    EXPECT_EQ(list.GetImageCount(), 4);
    EXPECT_TRUE(::DestroyIcon(icon));

    EXPECT_EQ(::LoadImage(nullptr, (dir / "broken.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    // A height of INT_MIN (top-down with no positive counterpart) is refused.
    std::string tall = Bmp(5, 3);
    for (int k = 0; k < 4; ++k) tall[14 + 8 + k] = k == 3 ? '\x80' : '\0';
    WriteFile(dir / "tall.bmp", tall);
    EXPECT_EQ(::LoadImage(nullptr, (dir / "tall.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(::LoadImage(nullptr, (dir / "none.ico").c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_NE(::LoadIcon(nullptr, IDI_QUESTION), nullptr);
    CBitmap grip;
    EXPECT_TRUE(grip.LoadOEMBitmap(OBM_SIZE));
    EXPECT_EQ(grip.GetBitmapDimension(), CSize(16, 16));

    // A module's images are its registered files.
    qnui::ResourceSet set;
    set.Icon(300, (dir / "app.ico").string());
    auto module = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x7100000});
    qnui::AddResources(module, set);
    HICON fromModule = ::LoadIcon(module, MAKEINTRESOURCE(300));
    ASSERT_NE(fromModule, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(::GetIconInfo(fromModule, &ii));
    ::GetObject(ii.hbmColor, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(::LoadIcon(module, MAKEINTRESOURCE(301)), nullptr);
    qnui::RemoveResources(module);
}

namespace {

class CColouredDlg : public CDialog {
public:
    CBrush m_brush{RGB(236, 241, 253)};

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
    {
        if (ctlColor == CTLCOLOR_STATIC && wnd->GetDlgCtrlID() == 8) {
            dc->SetTextColor(RGB(255, 0, 0));
            return m_brush;
        }
        return CDialog::OnCtlColor(dc, wnd, ctlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

}  // namespace

TEST_F(DrawingTest, ControlsAskTheirParentForColours)
{
    qnui::DialogTemplate t{0, "颜色", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60};
    t.Add(qnui::LText("提示", 8, 5, 5, 60, 10)).Add(qnui::LText("普通", 9, 5, 20, 60, 10));
    CColouredDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t));
    qnui::PumpMessages();
    std::vector<qnui::DrawOp> tip = qnui::PaintRecord(dlg.GetDlgItem(8)->m_hWnd);
    std::vector<qnui::DrawOp> plain = qnui::PaintRecord(dlg.GetDlgItem(9)->m_hWnd);
    ASSERT_EQ(tip.size(), 2u);
    EXPECT_EQ(tip[0].color, RGB(236, 241, 253));
    EXPECT_EQ(tip[1].text, "提示");
    EXPECT_EQ(tip[1].color, RGB(255, 0, 0));
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].color, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(plain[1].color, ::GetSysColor(COLOR_WINDOWTEXT));
}
