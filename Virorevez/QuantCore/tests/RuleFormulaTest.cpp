#include <gtest/gtest.h>

#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCoreTestRules.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ViewsFixture.h"

namespace {

struct FormulaCase {
    const char* unit;
    int rule;
    double volume, area, length, special;
    const char* expected;
};

// Names from the installed rule descriptions: addition 2001 "按实体计算",
// deduction 3035 "扣楼梯"; 2999 is not described.
const FormulaCase kFormulaCases[] = {
    {"m3", 1001, 0, 0, 0, 1, "0"},
    {"m3", 1026, 0, 0, 0, 1, ""},
    {"m3", 1027, 0, 0, 0, 1, ""},
    {"m3", 2001, 0, 0, 0, 1, ""},
    {"m3", 3035, 0, 0, 0, 1, ""},
    {"m2", 1001, 0, 5.0, 0, 1, "2.5"},
    {"个", 1001, 0, 0, 0, 1, "1"},
    {"m", 3035, 0, 0, 0.0004, 1, ""},
    {"m3", 2001, 0.25, 0, 0, 1, "+按实体计算0.25"},
    {"m3", 3035, 0.25, 0, 0, 1, "-扣楼梯0.25"},
    {"m3", 3035, -0.25, 0, 0, 1, "+扣楼梯0.25"},
    {"m3", 2999, -0.25, 0, 0, 1, "-0.25"},
    {"M3", 1001, 0, 0, 0, 3, "3"},       // another unit: no zero test
    {"m3", 1001, 0, 0.001, 0, 1, ""},    // area past the zero test, the volume shows "0"
};

TEST(RuleFormula, ToStringTable)
{
    for (const FormulaCase& c : kFormulaCases) {
        CCalItem item;
        item.SetUnit(c.unit);
        CCalAlgRule rule;
        rule.SetVolume(c.volume);
        rule.SetArea(c.area);
        rule.SetLength(c.length);
        rule.SetSpecResult(c.special);
        std::string text;
        EXPECT_EQ(rule.ToString(&item, c.rule, text), 1);
        EXPECT_EQ(text, c.expected) << c.unit << " " << c.rule << " " << c.volume << " " << c.area;
    }
}

// The same table through an item's stored result: the rule leaves drawing
// units (the area doubled), the value build converts them to metres and
// writes the result's formula text.
TEST(RuleFormula, StoredResultTable)
{
    CCalEntity entity;
    entity.SetComType(302);
    AcDbObjectId id;
    entity.SetAcdbID(id.setFromOldId(1));
    for (const FormulaCase& c : kFormulaCases) {
        const std::string unit = c.unit;
        if (unit != "m3" && unit != "m2" && unit != "m")
            continue;  // other units build "1" whatever the results
        qctest::FixedRule rule(c.volume * 1e9, c.area * 1e6, c.length * 1e3, c.special);
        CCalItem item;
        item.SetUnit(unit);
        item.AddCalAlgRule(&rule, c.rule);
        ASSERT_EQ(item.CalItemRule(&entity, 0), 1);
        EXPECT_EQ(qctest::BuildItem(item, "A", 1.0).formula, "(" + std::string(c.expected) + ")") << c.unit << " " << c.rule << " " << c.volume;
    }
    CCalEntitesManager::Release();
}

TEST(RuleFormula, FormulaTextsComeFirst)
{
    CCalItem item;
    item.SetUnit("m3");
    CCalAlgRule rule;
    EXPECT_EQ(rule.GetCalFormula(), "");
    rule.m_strFormula2 = "-扣柱0.3";
    std::string text;
    rule.ToString(&item, 3001, text);
    EXPECT_EQ(text, "-扣柱0.3");
    EXPECT_EQ(rule.GetCalFormula(), "-扣柱0.3");
    rule.SetCalFormula("0.3*0.4");
    text.clear();
    rule.ToString(&item, 3001, text);
    EXPECT_EQ(text, "0.3*0.4");
    EXPECT_EQ(rule.GetCalFormula(), "0.3*0.4");
    rule.InitValue();
    EXPECT_EQ(rule.GetCalFormula(), "");
    EXPECT_EQ(rule.GetSpecResult(), 1.0);
}

TEST(RuleFormula, SetValueByUnit)
{
    CCalAlgRule rule;
    rule.SetValue("m2", "12.5");
    EXPECT_EQ(rule.GetArea(), 12.5);
    EXPECT_EQ(rule.GetVolume(), 0.0);
    EXPECT_EQ(rule.GetSpecResult(), 1.0);
    rule.SetValue("个", "3");
    EXPECT_EQ(rule.GetSpecResult(), 3.0);
    rule.SetValue("m", "abc");
    EXPECT_EQ(rule.GetLength(), 0.0);
    rule.SetValue(" m3", "4");  // a blank makes it another unit
    EXPECT_EQ(rule.GetVolume(), 0.0);
    EXPECT_EQ(rule.GetSpecResult(), 4.0);
    double v = 0;
    rule.GetValue("m2", v);
    EXPECT_EQ(v, 12.5);
    EXPECT_EQ(rule.GetAlgRuleName(2999), "");
    EXPECT_EQ(rule.GetAlgRuleName(3035), "扣楼梯");
}

// An opening's W and L come from its own outline (its length along the wall
// and the girth of its frame), H from its height attribute; other names that
// hold those letters stay.
class OpeningFormulaTest : public ViewsTest {
protected:
    // A component of the type with the height attribute (none when empty).
    int Component(int type, const char* height)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "MC", -1000, comId), 1);
        if (*height)
            Sql("INSERT INTO ComParms (id, comid, parmname, parmdisname, parmvalue, parmtype) "
                "VALUES (?, ?, 'Width', 'Width', ?, 2)",
                {std::to_string(++m_parmId), std::to_string(comId), height});
        CSLComponentManager::Instance()->ResetCache();
        return comId;
    }
    int m_parmId = 0;
};

TEST_F(OpeningFormulaTest, SizesFromTheOpeningsOwnOutline)
{
    OpenFreshProject();
    const std::vector<AcGePoint2d> outline = {{0, 0}, {900, 0}, {900, 240}, {0, 240}};
    struct Case {
        int type;
        AcDbEntity* opening;
        const char* height;
        const char* expected;
    } cases[] = {
        // Door 900 wide, 2100 high: the frame has no sill.
        {601, new CQnDbDoor(), "2100", "A*0.9+5.1+2.1+Wx+Lq"},
        // Window 900 wide, 1500 high: both sides, head and sill.
        {602, new CQnDbWindow(), "1500", "A*0.9+4.8+1.5+Wx+Lq"},
        // Without a height there is no girth.
        {603, new CQnDbQHole(), "", "A*0.9+0+0+Wx+Lq"},
    };
    for (const Case& c : cases) {
        const int comId = Component(c.type, c.height);
        auto* ent = static_cast<CQnDbEntBase*>(c.opening);
        ent->SetComId(comId);
        ent->SetOutline(outline, {0, 0, 0, 0}, true);
        CCalEntity entity;
        entity.SetComType(c.type);
        entity.SetComID(comId);
        entity.SetComProp(new CComProp());
        entity.SetAcdbID(Append(c.opening));
        std::string out;
        EXPECT_EQ(CProjectCal::Instance()->ChangeFormulas(&entity, nullptr, "A*W+L+H+Wx+Lq", out), 1);
        EXPECT_EQ(out, c.expected) << c.type;
    }
}

}  // namespace
