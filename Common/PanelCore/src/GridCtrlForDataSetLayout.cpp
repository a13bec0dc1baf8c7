// The grid layout text and the colour file of CGridCtrlForDataSet.
#include "ClassLib/ComError.h"
#include "ClassLib/StrUtil.h"
#include "PanelCore/GridCtrlForDataSet.h"
#include "ToolChest/QnMfcFun.h"

namespace {

// An attribute by its exact name; empty when the node, its attribute map or
// the attribute is missing.
std::string Attr(const MSXML::IXMLDOMNodePtr& node, std::string_view name)
{
    if (!node)
        return {};
    MSXML::IXMLDOMNamedNodeMapPtr map = node->attributes();
    if (!map)
        return {};
    MSXML::IXMLDOMNodePtr attr = map->getNamedItem(name);
    return attr ? attr->text() : std::string();
}

// Element children only: comments and stray text in a layout file place no
// columns.
MSXML::IXMLDOMNodePtr NextElement(MSXML::IXMLDOMNodePtr node)
{
    // The node passed in is itself tested first, so callers hand over the first candidate; null
    // comes back when no element is left.
    while (node && node->nodeType() != MSXML::NODE_ELEMENT)
        node = node->nextSibling();
    return node;
}

MSXML::IXMLDOMNodePtr FirstElementChild(const MSXML::IXMLDOMNodePtr& node) { return NextElement(node->firstChild()); }

MSXML::IXMLDOMNodePtr NextElementSibling(const MSXML::IXMLDOMNodePtr& node) { return NextElement(node->nextSibling()); }

// "RGB(r,g,b)": four characters skipped, then decimal components.
COLORREF ParseColumnColor(const std::string& text)
{
    // "RGB(255,128,0)" becomes "255,128,0)", from which "255", "128" and "0" are cut in turn. A
    // missing separator leaves that component empty, and without the first comma all three are
    // empty.
    std::string rest = qnstr::Mid(text, 4);
    int comma = qnstr::Find(rest, ',');
    std::string red = comma >= 0 ? qnstr::Left(rest, comma) : std::string();
    rest = comma >= 0 ? qnstr::Mid(rest, comma + 1) : std::string();
    comma = qnstr::Find(rest, ',');
    std::string green = comma >= 0 ? qnstr::Left(rest, comma) : std::string();
    rest = comma >= 0 ? qnstr::Mid(rest, comma + 1) : std::string();
    int close = qnstr::Find(rest, ')');
    std::string blue = close >= 0 ? qnstr::Left(rest, close) : std::string();
    auto part = [](const std::string& s) { return static_cast<COLORREF>(qnstr::Atoi(s)) & 0xFFFFFFFFu; };
    // COLORREF keeps red in the lowest byte, then green, then blue. For 255, 128, 0 the sum is 255
    // + 32768 + 0 = 33023, or 0x80FF.
    return part(red) + part(green) * 256u + part(blue) * 65536u;
}

// Missing attributes arrive here as empty text and so count as false.
bool IsTrue(const std::string& text) { return qnstr::EqualNoCase(text, "true"); }

}  // namespace

// Returns 1 once the text has a root element, even if no column or style was found in it, and 0
// when the parser cannot be created or the text does not parse.
int CGridCtrlForDataSet::LoadGridSet(std::string layoutText)
{
    // BuildColumns numbers its columns from 0 and appends to the per-column lists, so the old
    // columns have to go before it runs.
    FreeGridList();
    MSXML::IXMLDOMDocumentPtr doc;
    // Creating the parser needs COM to be initialised on the calling thread.
    if (FAILED(doc.CreateInstance("MSXML.domdocument")))
        return 0;
    doc->loadXML(layoutText);
    MSXML::IXMLDOMElementPtr root = doc->documentElement();
    // A text that is no layout leaves no columns, and says so.
    if (!root)
        return 0;
    // Children are handled in document order and other element names are passed over. The spelling
    // "GridStytle" is what gets matched, so layout texts must use it too.
    for (MSXML::IXMLDOMNodePtr node = root->firstChild(); node; node = node->nextSibling()) {
        std::string name = node->nodeName();
        if (qnstr::EqualNoCase(name, "GridHeaderFace"))
            BuildColumns(node);
        else if (qnstr::EqualNoCase(name, "GridStytle"))
            ApplyStyle(node);
    }
    doc.Release();
    return 1;
}

// Turns the header tree into columns, with two counters: `column` for the leaves and `section` for
// the top-level headers. For a plain A, a group of B and C, and a plain D, the columns are 0, 1,
// 2, 3, while the sections are A 0, the group 1 and D 2.
void CGridCtrlForDataSet::BuildColumns(const MSXML::IXMLDOMNodePtr& face)
{
    int column = 0;
    int section = 0;
    // Adds one entry to each of three parallel lists, so it must run exactly once per shown
    // column. Without attributes a column gets the colour m_crUnChooseBak has at that moment, "1"
    // for Enable and 0 for MLine. An MLine text other than "false", in whatever case, counts as 1.
    auto appendLists = [this](const MSXML::IXMLDOMNodePtr& node) {
        std::string color = Attr(node, "ColumnColor");
        m_arrColumnColor.push_back(color.empty() ? m_crUnChooseBak : ParseColumnColor(color));
        std::string enable = Attr(node, "Enable");
        m_arrEnable.push_back(enable.empty() ? std::string("1") : enable);
        std::string mline = qnstr::ToLower(Attr(node, "MLine"));
        m_arrMLine.push_back(mline.empty() || mline == "false" ? 0u : 1u);
    };
    for (MSXML::IXMLDOMNodePtr child = FirstElementChild(face); child; child = NextElementSibling(child)) {
        std::string alignment = Attr(child, "Alignment");
        std::string caption = Attr(child, "Caption");
        std::string width = Attr(child, "Width");
        std::string headerAlignment = Attr(child, "HeaderAlignment");
        std::string columnName = Attr(child, "ColumnName");
        std::string wordWrap = Attr(child, "WordWrap");
        MSXML::IXMLDOMNodePtr first = FirstElementChild(child);
        // An element without element children is a column of its own; one with them is a group
        // header over its children.
        if (!first) {
            // Hidden columns are skipped before a list or counter is touched, which keeps list
            // index and column index equal.
            if (!IsColumnVisible(columnName))
                continue;
            appendLists(child);
            m_arrFieldName.push_back(columnName);
            AddColumn(columnName, 64, 0);
            FillSetion(GetSections().GetSection(section), headerAlignment, wordWrap, caption, width, column,
                       alignment, 1);
            ++column;
            ++section;
            continue;
        }
        // A group whose columns are all hidden must not leave an empty header behind, so its
        // children are tested before the section is added.
        bool anyShown = false;
        for (MSXML::IXMLDOMNodePtr k = first; k && !anyShown; k = NextElementSibling(k))
            anyShown = IsColumnVisible(Attr(k, "ColumnName")) != 0;
        if (!anyShown)
            continue;
        CGridHeaderSection* group = GetSections().Add();
        // With isColumn 0 just the header is filled. `column` is here the index its first shown
        // child will get, and no such column has been added yet.
        FillSetion(group, headerAlignment, wordWrap, caption, width, column, alignment, 0);
        for (MSXML::IXMLDOMNodePtr k = first; k; k = NextElementSibling(k)) {
            std::string name = Attr(k, "ColumnName");
            if (!IsColumnVisible(name))
                continue;
            m_arrFieldName.push_back(name);
            AddColumn(name, 64, 0);
            appendLists(k);
            // The children take the group's HeaderAlignment, while caption, width, wrapping and
            // cell alignment are read from the child itself.
            FillSetion(group->Add(), headerAlignment, Attr(k, "WordWrap"), Attr(k, "Caption"), Attr(k, "Width"),
                       column, Attr(k, "Alignment"), 1);
            ++column;
        }
        // A group counts as one top-level section however many columns it holds.
        ++section;
    }
    SynchronizeSections();
}

void CGridCtrlForDataSet::ApplyStyle(const MSXML::IXMLDOMNodePtr& style)
{
    for (MSXML::IXMLDOMNodePtr child = FirstElementChild(style); child; child = NextElementSibling(child)) {
        std::string name = child->nodeName();
        if (qnstr::EqualNoCase(name, "HeaderStytle")) {
            std::string height = Attr(child, "Height");
            // An absent Height leaves the present height alone; one that parses to 0 or less is
            // replaced by 17. So "30" gives 30 and "0" gives 17. Rows follow the same rule.
            if (!height.empty()) {
                int h = qnstr::Atoi(height);
                SetSectionHeight(h > 0 ? h : 17);
            }
        } else if (qnstr::EqualNoCase(name, "Rows")) {
            std::string height = Attr(child, "Height");
            if (!height.empty()) {
                int h = qnstr::Atoi(height);
                SetRowHeight(h > 0 ? h : 17);
            }
        } else if (qnstr::EqualNoCase(name, "FixedPart")) {
            std::string count = Attr(child, "count");
            if (!count.empty()) {
                int n = qnstr::Atoi(count);
                // A negative count is held at 0, and an absent one changes nothing.
                GetFixed()->SetCount(n > 0 ? n : 0);
            }
            // Unlike count, these two are set each time: a FixedPart without Flat or GridColor
            // switches them off.
            GetFixed()->SetFlat(IsTrue(Attr(child, "Flat")) ? 1 : 0);
            GetFixed()->SetGridColor(IsTrue(Attr(child, "GridColor")) ? 1 : 0);
        }
    }
}

// Fills a header section and, when isColumn is set, the grid column below it. Alignment codes are
// 0 left, 1 right, 2 centre, but the fallbacks differ: an unknown or missing text centres the
// header and puts the cells left.
void CGridCtrlForDataSet::FillSetion(CGridHeaderSection* section, std::string headerAlignment, std::string wordWrap,
                                     std::string caption, std::string width, int column, std::string alignment,
                                     int isColumn)
{
    if (!section)
        return;
    section->SetCaption(caption);
    if (qnstr::EqualNoCase(headerAlignment, "left"))
        section->SetAlignment(0);
    else if (qnstr::EqualNoCase(headerAlignment, "right"))
        section->SetAlignment(1);
    else
        section->SetAlignment(2);
    // One WordWrap attribute serves both the header and the cells of its column.
    int wrap = IsTrue(wordWrap) ? 1 : 0;
    section->SetWordWrap(wrap);
    if (!isColumn)
        return;
    CGridColumn* col = GetColumn(column);
    if (!col)
        return;
    if (qnstr::EqualNoCase(alignment, "right"))
        col->SetAlignment(1);
    else if (qnstr::EqualNoCase(alignment, "center"))
        col->SetAlignment(2);
    else
        col->SetAlignment(0);
    col->SetWidth(qnstr::Atoi(width));
    col->SetWordWrap(wrap);
}

int CGridCtrlForDataSet::CharToHex(wchar_t ch)
{
    // '0' is outside this range and gets its 0 from the last return, as a character that is no hex
    // digit does, so the result cannot tell the two apart. 'b' gives 1 + 10 = 11.
    if (ch >= L'1' && ch <= L'9')
        return static_cast<int>(ch - L'0');
    if (ch >= L'A' && ch <= L'F')
        return static_cast<int>(ch - L'A') + 10;
    if (ch >= L'a' && ch <= L'f')
        return static_cast<int>(ch - L'a') + 10;
    return 0;
}

// Reads four colours through a table of key names and member addresses. A key with no value leaves
// its member as it was. BuildColumns copies m_crUnChooseBak into the column list, so colours
// loaded later do not reach columns already built.
void CGridCtrlForDataSet::LoadColors()
{
    const std::string path = QnMfc::Fun::GetSysDataPath() + "\\SysData\\GridCtrlInfo.ini";
    struct Key {
        const char* name;
        COLORREF* member;
    } keys[] = {
        {"ChooseFro", &m_crChooseFro},
        {"ChooseBak", &m_crChooseBak},
        {"UnChooseFro", &m_crUnChooseFro},
        {"UnChooseBak", &m_crUnChooseBak},
    };
    for (const Key& key : keys) {
        std::string value;
        QnMfc::Fun::ReadIniFileInfo("Color", key.name, value, path);
        if (!value.empty())
            *key.member = QnMfc::Fun::CStringToHex(value);
    }
}
