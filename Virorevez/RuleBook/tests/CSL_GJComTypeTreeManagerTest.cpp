// The three nested type trees of SL_AllComType.
#include "RuleBook/CSL_GJComTypeTreeManager.h"

#include <gtest/gtest.h>

#include <string>

#include "RuleBookTestData.h"
#include "Ui/CommandLine.h"

namespace {

using Node = CSL_GJComTypeTreeManager::TreeNode;

// Releasing the singleton on both sides of a test makes the next Instance() read the file that
// test wrote and keeps its trees from reaching later tests. A test must therefore write its XML
// before it first calls Instance().
class SLTreeTest : public ::testing::Test {
protected:
    void SetUp() override { CSL_GJComTypeTreeManager::Release(); }
    void TearDown() override { CSL_GJComTypeTreeManager::Release(); }
};

}  // namespace

TEST_F(SLTreeTest, TreesKeepTheirNesting)
{
    // The lower-case copycomtype element must be passed over, since tree elements match by exact
    // case, while NodeMode values match in any case. "101x" checks that a number is read up to its
    // first non-digit.
    rbtest::WriteInterfaceFile("SL_AllComType.xml", R"(<T>
  <copycomtype><N Name="错" ComType="1"/></copycomtype>
  <CopyComType>
    <N Name="梁" ComType="100" NodeMode="bcomtype"><N Name="框架梁" ComType="101x" NodeMode="COMTYPE"/><!-- c --></N>
    <N Name="说明" NodeMode="MiaoShu"/>
    <N Name="别的" ComType="7" NodeMode="other"/>
  </CopyComType>
  <CopyComType><N Name="第二个"/></CopyComType>
  <AllSLGJComType>
    <N Name="L1" ComType="500"><N Name="L2" ComType="501"><N Name="L3" ComType="502"><N Name="L4" ComType="503"/></N></N></N>
    <N Name="无号"/>
  </AllSLGJComType>
</T>)");
    auto* trees = CSL_GJComTypeTreeManager::Instance();
    const auto* copy = trees->GetTreeInfo();
    ASSERT_EQ(copy->size(), 1u);
    // The loader adds this root itself: no element of the XML carries its name or its -1.
    const Node* root = copy->front();
    EXPECT_EQ(root->m_strName, "所有构件");
    EXPECT_EQ(root->m_nComType, -1);
    EXPECT_EQ(root->m_nNodeMode, 0);
    ASSERT_EQ(root->m_Children.size(), 3u);  // the first exact-name element only
    const Node* beam = root->m_Children[0];
    EXPECT_EQ(beam->m_nNodeMode, 1);
    ASSERT_EQ(beam->m_Children.size(), 2u);
    EXPECT_EQ(beam->m_Children[0]->m_nComType, 101);
    EXPECT_EQ(beam->m_Children[0]->m_nNodeMode, 3);
    // The XML comment inside the beam element also becomes a child, with an empty name and zero
    // numbers, which is why the beam has two children.
    const Node* comment = beam->m_Children[1];
    EXPECT_EQ(comment->m_strName, "");
    EXPECT_EQ(comment->m_nComType, 0);
    EXPECT_EQ(comment->m_nNodeMode, 0);
    EXPECT_EQ(root->m_Children[1]->m_nNodeMode, 2);
    EXPECT_EQ(root->m_Children[2]->m_nNodeMode, 0);
    EXPECT_TRUE(trees->GetSL_TreeInfo()->empty());  // no such element

    struct Case {
        int id;
        int found;
        // A missing ComType reads as 0, so id 0 finds "无号". L3 is on the third level below the
        // root and is found, L4 one level deeper is not. 101 stands only in the CopyComType tree,
        // which this query does not search. A miss leaves the name at "-".
        const char* name;
    } cases[] = {{-1, 1, "所有构件"}, {0, 1, "无号"}, {502, 1, "L3"}, {503, 0, "-"}, {101, 0, "-"}};
    for (const Case& c : cases) {
        std::string name = "-";
        EXPECT_EQ(trees->GetComTypeName(c.id, name), c.found) << c.id;
        EXPECT_EQ(name, c.name) << c.id;
    }
}

TEST_F(SLTreeTest, DeeplyNestedFileKeepsEveryLevel)
{
    // Far deeper than a reader that recurses per level survives (the file is
    // some 5 MB); the trees are built and freed without running out of stack.
    constexpr int kDepth = 100000;
    std::string open, close;
    // The longest opening tag, at level 100000, takes 35 bytes, so 40 per level avoids regrowth.
    open.reserve(kDepth * 40);
    for (int level = 1; level <= kDepth; ++level)
        open += "<N Name=\"n" + std::to_string(level) + "\" ComType=\"" + std::to_string(500 + level) + "\">";
    for (int level = 1; level <= kDepth; ++level)
        close += "</N>";
    const std::string chain = open + "<N Name=\"leaf\" NodeMode=\"comtype\"/>" + close;
    // The "next" sibling shows that reading returns to the top level after the whole chain has
    // closed.
    rbtest::WriteInterfaceFile("SL_AllComType.xml", "<T><CopyComType>" + chain + "<N Name=\"next\"/></CopyComType><AllSLGJComType>" +
                                                        chain + "</AllSLGJComType></T>");
    auto* trees = CSL_GJComTypeTreeManager::Instance();
    ASSERT_EQ(trees->GetTreeInfo()->size(), 1u);
    const Node* root = trees->GetTreeInfo()->front();
    ASSERT_EQ(root->m_Children.size(), 2u);
    EXPECT_EQ(root->m_Children[1]->m_strName, "next");
    const Node* node = root;
    int depth = 0;
    while (!node->m_Children.empty()) {
        node = node->m_Children.front();
        ++depth;
        // Depth 1 expects 501 and depth 100000 expects 100500; the leaf at 100001 has no ComType
        // and expects 0. ASSERT stops at the first wrong level instead of reporting each one below
        // it.
        ASSERT_EQ(node->m_nComType, depth <= kDepth ? 500 + depth : 0) << depth;
    }
    EXPECT_EQ(depth, kDepth + 1);
    EXPECT_EQ(node->m_strName, "leaf");
    EXPECT_EQ(node->m_nNodeMode, 3);
    // The name query still looks at the first levels only.
    std::string name;
    EXPECT_EQ(trees->GetComTypeName(503, name), 1);
    EXPECT_EQ(name, "n3");
    EXPECT_EQ(trees->GetComTypeName(504, name), 0);
    CSL_GJComTypeTreeManager::Release();
}

TEST_F(SLTreeTest, UnreadableFile)
{
    rbtest::WriteInterfaceFile("SL_AllComType.xml", "<T><CopyComType>");
    // Clearing the log first keeps earlier messages out of the count.
    qnui::CommandLine::Instance().Clear();
    auto* trees = CSL_GJComTypeTreeManager::Instance();
    EXPECT_TRUE(trees->GetTreeInfo()->empty());
    const std::string& log = qnui::CommandLine::Instance().Text();
    std::size_t count = 0;
    for (auto pos = log.find("SL_ComType.XML文件出错!"); pos != std::string::npos;
         pos = log.find("SL_ComType.XML文件出错!", pos + 1))
        ++count;
    EXPECT_EQ(count, 3u);  // once per tree

    // Without this release Instance() would keep the trees of the broken file and never read the
    // empty one, which must load without a message.
    CSL_GJComTypeTreeManager::Release();
    rbtest::WriteInterfaceFile("SL_AllComType.xml", "");
    qnui::CommandLine::Instance().Clear();
    CSL_GJComTypeTreeManager::Instance();
    EXPECT_EQ(qnui::CommandLine::Instance().Text().find("SL_ComType"), std::string::npos);
}

TEST_F(SLTreeTest, InstalledFileNamesEveryFamily)
{
    auto* trees = CSL_GJComTypeTreeManager::Instance();
    // One id from each family, the family being the id divided by 100: 1 to 9, 11 and 12.
    for (int id : {100, 205, 309, 408, 512, 608, 712, 817, 904, 1101, 1209}) {
        std::string name;
        EXPECT_EQ(trees->GetComTypeName(id, name), 1) << id;
    }
    ASSERT_EQ(trees->GetSL_TreeInfo()->size(), 1u);
    EXPECT_EQ(trees->GetTreeInfo()->front()->m_Children.size(), 9u);
}
