// The DOM as callers walk it: loading, names, attributes, texts, null
// handles, XPath and the lifetime of handles.
#include "Xml/XmlDom.h"

#include "ClassLib/StrUtil.h"
#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace MSXML;

namespace {

// A grid layout as the installation's interface data files hold them.
constexpr const char* kLayout = R"xml(<?xml version="1.0" encoding="UTF-16"?>
<!-- grid layout of the rebar table -->
<GridSet>
  <!-- columns -->
  <GridHeaderFace>
    <Column ColumnName="Name" Caption="名称" Width="80" Alignment=" left"/>
    <Group Caption="尺寸(mm)" HeaderAlignment="CENTER">
      <Column ColumnName="L" Caption="长"/>
      <Column ColumnName="W" Caption="宽"/>
    </Group>
  </GridHeaderFace>
  loose text
  <GridStytle><Rows Height="20"/><![CDATA[a<b]]></GridStytle>
</GridSet>
)xml";

IXMLDOMDocumentPtr NewDocument()
{
    IXMLDOMDocumentPtr doc;
    EXPECT_EQ(doc.CreateInstance("MSXML.domdocument"), S_OK);
    return doc;
}

IXMLDOMDocumentPtr Loaded(const char* text)
{
    IXMLDOMDocumentPtr doc = NewDocument();
    EXPECT_TRUE(doc->loadXML(text));
    return doc;
}

std::vector<std::string> ChildNames(const IXMLDOMNodePtr& node)
{
    std::vector<std::string> names;
    for (IXMLDOMNodePtr child = node->firstChild(); child; child = child->nextSibling())
        names.push_back(child->nodeName());
    return names;
}

using Names = std::vector<std::string>;

TEST(XmlDom, WalkByFirstChildAndNextSiblingKeepsCommentsAndTextDropsBlanks)
{
    IXMLDOMDocumentPtr doc = Loaded(kLayout);
    EXPECT_EQ(ChildNames(doc), (Names{"xml", "#comment", "GridSet"}));

    IXMLDOMElementPtr root = doc->documentElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->nodeName(), "GridSet");
    EXPECT_EQ(ChildNames(root), (Names{"#comment", "GridHeaderFace", "#text", "GridStytle"}));

    IXMLDOMNodePtr face = root->firstChild()->nextSibling();
    EXPECT_EQ(ChildNames(face), (Names{"Column", "Group"}));
    EXPECT_EQ(ChildNames(face->lastChild()), (Names{"Column", "Column"}));
    EXPECT_EQ(ChildNames(root->lastChild()), (Names{"Rows", "#cdata-section"}));
    EXPECT_FALSE(face->firstChild()->hasChildNodes());
    EXPECT_EQ(face->firstChild()->firstChild(), nullptr);

    IXMLDOMNodePtr comment = root->firstChild();
    EXPECT_EQ(comment->nodeType(), NODE_COMMENT);
    EXPECT_EQ(comment->text(), " columns ");
    IXMLDOMNodePtr loose = face->nextSibling();
    EXPECT_EQ(loose->nodeType(), NODE_TEXT);
    EXPECT_EQ(loose->text(), "loose text");
    EXPECT_EQ(loose->nodeValue(), "\n  loose text\n  ");

    // childNodes and the backward walk agree with the forward walk.
    IXMLDOMNodeListPtr list = root->childNodes();
    ASSERT_EQ(list->length(), 4);
    Names backward;
    for (IXMLDOMNodePtr n = root->lastChild(); n; n = n->previousSibling())
        backward.insert(backward.begin(), n->nodeName());
    for (long i = 0; i < list->length(); ++i)
        EXPECT_EQ(list->item(i)->nodeName(), backward[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list->item(4), nullptr);
    EXPECT_EQ(list->item(-1), nullptr);
}

TEST(XmlDom, AttributesByExactName)
{
    IXMLDOMDocumentPtr doc = Loaded(kLayout);
    IXMLDOMNodePtr face = doc->documentElement()->selectSingleNode("GridHeaderFace");
    IXMLDOMNodePtr column = face->firstChild();
    IXMLDOMNodePtr group = column->nextSibling();

    struct Case {
        IXMLDOMNodePtr node;
        const char* name;
        const char* text;  // nullptr: absent
    };
    const Case cases[] = {
        {column, "ColumnName", "Name"},
        {column, "Caption", "名称"},
        {column, "Alignment", " left"},  // blanks in a value are kept
        {column, "caption", nullptr},    // names match exactly
        {column, "HeaderAlignment", nullptr},
        {group, "Caption", "尺寸(mm)"},
        {group, "Width", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IXMLDOMNamedNodeMapPtr attrs = c.node->attributes();
        ASSERT_TRUE(attrs);
        IXMLDOMNodePtr attr = attrs->getNamedItem(c.name);
        if (!c.text) {
            EXPECT_EQ(attr, nullptr);
            EXPECT_EQ(c.node->getAttribute(c.name), "");
            continue;
        }
        ASSERT_TRUE(attr);
        EXPECT_EQ(attr->nodeType(), NODE_ATTRIBUTE);
        EXPECT_EQ(attr->nodeName(), c.name);
        EXPECT_EQ(attr->text(), c.text);
        EXPECT_EQ(attr->nodeValue(), c.text);
        EXPECT_EQ(c.node->getAttribute(c.name), c.text);
    }

    IXMLDOMNamedNodeMapPtr attrs = column->attributes();
    ASSERT_EQ(attrs->length(), 4);
    Names order;
    for (long i = 0; i < attrs->length(); ++i)
        order.push_back(attrs->item(i)->nodeName());
    EXPECT_EQ(order, (Names{"ColumnName", "Caption", "Width", "Alignment"}));
    EXPECT_EQ(attrs->item(4), nullptr);

    // Only elements carry an attribute map; callers test for it.
    EXPECT_EQ(doc->documentElement()->firstChild()->attributes(), nullptr);  // comment
    EXPECT_EQ(face->nextSibling()->attributes(), nullptr);                   // text
    EXPECT_EQ(attrs->item(0)->attributes(), nullptr);                        // attribute
    EXPECT_EQ(group->getAttribute("Caption"), "尺寸(mm)");
}

TEST(XmlDom, TextThatDoesNotParseLeavesNoDocumentElement)
{
    const char* const texts[] = {
        "",
        "  \r\n ",
        "plain words",
        "<!-- only a comment -->",
        "<a>",
        "<a></b>",
        "<a x=\"1></a>",
        "<a/><b/>",
        "<a/>trailing text",
        "words <a/>",
        "<a/><?xml version=\"1.0\"?>",
    };
    IXMLDOMDocumentPtr doc = NewDocument();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(doc->loadXML("<previous><kept/></previous>"));
        EXPECT_FALSE(doc->loadXML(text));
        EXPECT_EQ(doc->documentElement(), nullptr);
        EXPECT_EQ(doc->firstChild(), nullptr);  // nothing of the previous text is left
        EXPECT_EQ(doc->xml(), "");
    }
    // A file that does not exist reads the same way.
    EXPECT_FALSE(doc->load(qntest::TempDir() / "missing.xml"));
    EXPECT_EQ(doc->documentElement(), nullptr);
}

TEST(XmlDom, CallThroughNullHandleRaisesInvalidPointer)
{
    IXMLDOMDocumentPtr doc = Loaded("<Root><Table><Record><A/></Record></Table></Root>");
    IXMLDOMElementPtr root = doc->documentElement();

    const std::pair<const char*, std::function<void()>> calls[] = {
        // A root with one child has no second one to descend into.
        {"sibling's child", [&] { root->firstChild()->nextSibling()->firstChild(); }},
        {"node name", [] { IXMLDOMNodePtr n; n->nodeName(); }},
        {"text", [] { IXMLDOMElementPtr e; e->text(); }},
        {"attribute map", [&] { root->firstChild()->attributes()->getNamedItem("x")->text(); }},
        {"node list", [] { IXMLDOMNodeListPtr l; l->length(); }},
        {"document", [] { IXMLDOMDocumentPtr d; d->loadXML("<a/>"); }},
        {"release twice", [] { IXMLDOMNodePtr n; n.Release(); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), E_POINTER);
        }
    }
}

TEST(XmlDom, DocumentFromProgrammaticIdentifier)
{
    const std::pair<const char*, HRESULT> ids[] = {
        {"MSXML.domdocument", S_OK},
        {"MSXML.DOMDocument", S_OK},
        {"Msxml2.DOMDocument", S_OK},
        {"Msxml2.DOMDocument.3.0", S_OK},
        {"MSXML2.DOMDOCUMENT.6.0", S_OK},
        {"Msxml2.DOMDocument.5.0", REGDB_E_CLASSNOTREG},
        {"Microsoft.XMLDOM", REGDB_E_CLASSNOTREG},
        {"MSXML.domdocument ", REGDB_E_CLASSNOTREG},
        {"", REGDB_E_CLASSNOTREG},
    };
    for (const auto& [id, expected] : ids) {
        SCOPED_TRACE(id);
        IXMLDOMDocumentPtr doc = Loaded("<old/>");
        EXPECT_EQ(doc.CreateInstance(id), expected);
        EXPECT_EQ(static_cast<bool>(doc), expected == S_OK);
        if (doc) {
            EXPECT_EQ(doc->documentElement(), nullptr);  // a new, empty document
        }
    }
    try {
        IXMLDOMDocumentPtr doc("ADODB.Connection");
        ADD_FAILURE() << "no error raised";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), REGDB_E_CLASSNOTREG);
    }
}

TEST(XmlDom, TextOfNestedElements)
{
    IXMLDOMDocumentPtr doc =
        Loaded("<a x=\"attr\">  one <b>two<!--not text-->three<?pi no?></b>\n  <![CDATA[ <four> ]]>  </a>");
    IXMLDOMElementPtr a = doc->documentElement();
    EXPECT_EQ(a->text(), "one twothree <four>");
    EXPECT_EQ(a->firstChild()->nextSibling()->text(), "twothree");
    EXPECT_EQ(a->lastChild()->nodeName(), "#cdata-section");
    EXPECT_EQ(a->lastChild()->text(), " <four> ");
    EXPECT_EQ(doc->text(), a->text());
    EXPECT_EQ(a->firstChild()->nextSibling()->xml(), "<b>two<!--not text-->three<?pi no?></b>");
    EXPECT_EQ(a->nodeValue(), "");
}

TEST(XmlDom, ChineseNamesAndValuesSurvive)
{
    const char* text = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"
                       "<构件库><构件 名称=\"墙体\" 类型=\"砖墙&amp;砌块\">外墙</构件></构件库>";
    IXMLDOMDocumentPtr doc = Loaded(text);
    IXMLDOMNodePtr part = doc->documentElement()->firstChild();
    EXPECT_EQ(part->nodeName(), "构件");
    EXPECT_EQ(part->attributes()->getNamedItem("名称")->text(), "墙体");
    EXPECT_EQ(part->getAttribute("类型"), "砖墙&砌块");
    EXPECT_EQ(part->text(), "外墙");

    // Written out (UTF-8, so the declaration no longer names an encoding) and
    // read again, the document is the same.
    EXPECT_EQ(doc->xml().rfind("<?xml version=\"1.0\"?><构件库>", 0), 0u) << doc->xml();
    IXMLDOMDocumentPtr again = Loaded(doc->xml().c_str());
    EXPECT_EQ(again->xml(), doc->xml());
    EXPECT_EQ(again->documentElement()->firstChild()->getAttribute("类型"), "砖墙&砌块");
}

TEST(XmlDom, FilesInEveryEncodingTheDataFilesUse)
{
    const std::string body = "<规则><项 名称=\"墙体\"/></规则>";
    const std::string utf16Decl = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    const std::string gbkDecl = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";
    const std::pair<const char*, std::string> files[] = {
        {"utf16le-bom", "\xFF\xFE" + qnstr::Utf8ToUtf16LeBytes(utf16Decl + body)},
        {"utf8-bom", "\xEF\xBB\xBF" + body},
        {"utf8", body},
        {"gbk", qnstr::Utf8ToGbk(gbkDecl + body)},
        {"gbk-undeclared", qnstr::Utf8ToGbk(body)},
    };
    const auto dir = qntest::MakeDir("xmlfiles");
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto path = dir / (std::string(name) + ".xml");
        std::ofstream(path, std::ios::binary) << bytes;
        IXMLDOMDocumentPtr doc = NewDocument();
        ASSERT_TRUE(doc->load(path));
        IXMLDOMElementPtr root = doc->documentElement();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->nodeName(), "规则");
        EXPECT_EQ(root->firstChild()->getAttribute("名称"), "墙体");
    }
}

TEST(XmlDom, XPathSelection)
{
    IXMLDOMDocumentPtr doc = Loaded(kLayout);
    IXMLDOMElementPtr root = doc->documentElement();

    EXPECT_EQ(root->selectNodes("GridHeaderFace/Column")->length(), 1);
    IXMLDOMNodeListPtr columns = doc->selectNodes("//Column");
    ASSERT_EQ(columns->length(), 3);
    Names names;
    for (long i = 0; i < columns->length(); ++i)
        names.push_back(columns->item(i)->getAttribute("ColumnName"));
    EXPECT_EQ(names, (Names{"Name", "L", "W"}));

    IXMLDOMNodePtr caption = root->selectSingleNode("GridHeaderFace/Group/Column[2]/@Caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->nodeType(), NODE_ATTRIBUTE);
    EXPECT_EQ(caption->text(), "宽");
    EXPECT_EQ(root->selectSingleNode("gridheaderface"), nullptr);  // exact names
    EXPECT_EQ(root->selectNodes("Nothing")->length(), 0);

    try {
        root->selectSingleNode("Column[");
        ADD_FAILURE() << "no error raised";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
    }
}

TEST(XmlDom, HandlesShareTheTreeTheyCameFrom)
{
    IXMLDOMDocumentPtr doc = Loaded("<first><a n=\"1\"/></first>");
    IXMLDOMNodePtr a = doc->documentElement()->firstChild();
    IXMLDOMNodePtr n = a->attributes()->getNamedItem("n");
    IXMLDOMDocumentPtr alias = doc;

    // Loading another text through a copy replaces the document for all
    // copies; nodes of the old text stay readable.
    ASSERT_TRUE(alias->loadXML("<second/>"));
    EXPECT_EQ(doc->documentElement()->nodeName(), "second");
    doc.Release();
    alias = nullptr;
    EXPECT_EQ(a->nodeName(), "a");
    EXPECT_EQ(a->parentNode()->nodeName(), "first");
    EXPECT_EQ(n->text(), "1");

    // Handles to one node compare equal; an element handle holds only elements.
    EXPECT_EQ(a->parentNode()->firstChild(), a);
    EXPECT_FALSE(a->parentNode() == a);
    IXMLDOMDocumentPtr mixed = Loaded("<r><!--c--><e/></r>");
    IXMLDOMElementPtr fromComment = mixed->documentElement()->firstChild();
    IXMLDOMElementPtr fromElement = mixed->documentElement()->lastChild();
    EXPECT_EQ(fromComment, nullptr);
    ASSERT_TRUE(fromElement);
    EXPECT_EQ(fromElement->nodeName(), "e");
    EXPECT_EQ(IXMLDOMNodePtr(mixed)->nodeName(), "#document");
}

}  // namespace
