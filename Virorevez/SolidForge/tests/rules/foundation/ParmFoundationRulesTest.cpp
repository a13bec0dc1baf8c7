// Parameter-given foundations (505, 508): the item's value from the
// component's parameter list by its code and unit, the height for "m", the
// count for "个", and the cushion and excavation worked out for 508.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationFixture.h"

namespace parmfoundationrules_test {
namespace {

using sffoundation::Bag;

class ParmFoundationRulesTest : public sffoundation::FoundationTest {
protected:
    // A component of the type whose parameter list is `parms`
    // ("code&value|..."), its height 1200.
    CCalEntity* Parm(int type, const std::string& parms)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "F" + std::to_string(++m_count), 1, comId), 1);
        std::string text = "info#";
        std::size_t from = 0;
        while (from < parms.size()) {
            std::size_t to = parms.find('|', from);
            if (to == std::string::npos) to = parms.size();
            const std::string entry = parms.substr(from, to - from);
            const std::size_t amp = entry.find('&');
            if (text.size() > 5) text += "|";
            text += "名&" + entry.substr(0, amp) + "&" + entry.substr(amp + 1) + "&";
            from = to + 1;
        }
        const std::string id = std::to_string(comId);
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype, InvalidMsg) "
            "VALUES (?, 'VectorID', 'VectorID', '0', 1, ?)",
            {id, text});
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
            "VALUES (?, 'Height', 'Height', '1200', 2)",
            {id});
        CSLComponentManager::Instance()->ResetCache();
        return Add(type, {}, comId);
    }
    int m_count = 0;
};

// The texts of the messages sent since the last clear with the code.
std::vector<std::string> Sent(int code)
{
    std::vector<std::string> texts;
    for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
        if (m.code == code) texts.push_back(m.text);
    return texts;
}

TEST_F(ParmFoundationRulesTest, ValuesByCodeAndUnit)
{
    struct Case {
        const char* what;
        int type, itemId;
        const char* unit;
        std::string parms;
        Bag attrs;
        bool cushion;  // a cushion item 100 thick on the entity
        double volume, area, length, special;
        std::string formula, message;
    } cases[] = {
        {"505 volume", 505, 50500, "m3", "ZXT&2.5", {}, false, 2.5e9, 0, 0, 1, "", ""},
        {"505 length is the height", 505, 50501, "m", "ZXT&2.5", {}, false, 0, 0, 1200, 1, "", ""},
        {"505 count", 505, 50502, "个", "ZCK&7", {}, false, 0, 0, 0, 1, "", ""},
        {"505 a unit it does not handle", 505, 50505, "m", "TF&3", {}, false, 0, 0, 0, 0, "", ""},
        {"505 a unit the table leaves", 505, 50500, "t", "ZXT&2.5", {}, false, 0, 0, 0, 0, "", ""},
        // An item outside the table looks up the empty code, whatever the unit.
        {"505 another item, an unknown unit", 505, 50599, "t", "&2.5", {}, false, 0, 0, 0, 1, "", "没有处理单位!"},
        {"505 another item in m", 505, 50599, "m", "&2.5", {}, false, 0, 0, 2500, 1, "", ""},
        {"508 area kept doubled", 508, 50802, "m2", "STMB&3", {}, false, 0, 6e6, 0, 1, "", ""},
        {"508 cushion", 508, 50803, "m3", "DCMJ&4", {{"垫层厚度(mm)", CPropVariant(std::string("100"))}}, false,
         4e8, 0, 0, 1, "4*0.1", ""},
        {"508 excavation with cushion", 508, 50804, "m3", "TF&10|DCMJ&4", {}, true, 1.04e10, 0, 0, 1, "10+4*0.1", ""},
        // Without a cushion its area is not needed.
        {"508 excavation without cushion or DCMJ", 508, 50804, "m3", "TF&10", {}, false, 1e10, 0, 0, 1, "10+0*0", ""},
        // A volume's formula would not give the zero of another unit.
        {"508 excavation in m2: zeros, no formula", 508, 50804, "m2", "TF&10|DCMJ&4", {}, true, 0, 0, 0, 0, "", ""},
        {"508 cushion in m2: zeros, no formula", 508, 50803, "m2", "DCMJ&4",
         {{"垫层厚度(mm)", CPropVariant(std::string("100"))}}, false, 0, 0, 0, 0, "", ""},
        // Nor does a unit the item does not handle need its parameters.
        {"508 excavation in m2 without TF", 508, 50804, "m2", "DCMJ&4", {}, true, 0, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SL_UIFunction::ClearSentErrorMsgs();
        CCalEntity* e = Parm(c.type, c.parms);
        if (c.cushion)
            Item(e, 50803, "m3",
                 {{"垫层厚度(mm)", CPropVariant(std::string("100"))}, {"垫层相对位置", CPropVariant(std::string("0"))}});
        const auto v = Run(e, Item(e, c.itemId, c.unit, c.attrs), 1001);
        EXPECT_EQ(v.result, 1);
        EXPECT_EQ(m_rule.LacksCalculation(), 0);
        EXPECT_NEAR(v.volume, c.volume, 1e-3);
        EXPECT_NEAR(v.area, c.area, 1e-6);
        EXPECT_NEAR(v.length, c.length, 1e-6);
        EXPECT_EQ(m_rule.GetSpecResult(), c.special);
        EXPECT_EQ(v.formula, c.formula);
        EXPECT_EQ(Sent(1000), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_TRUE(Sent(1001).empty());
    }
}

TEST_F(ParmFoundationRulesTest, AMissingParameterIsNamedAndWritesNoRow)
{
    // A quantity the parameter list does not give is not known: a line
    // naming the component and the missing codes, no figures, and the item
    // writes no row (rather than a zero, or the cushion part alone of 508's
    // excavation); 508 says "参数…没有找到" first, as it always did.
    struct Case {
        const char* what;
        int type, itemId;
        const char* unit;
        std::string parms;
        bool cushion;
        std::string codes, message;
    } cases[] = {
        {"505 volume", 505, 50506, "m3", "TF&3", false, "RZF", ""},
        {"505 another item", 505, 50599, "m", "TF&3", false, "", ""},
        {"508 body", 508, 50800, "m3", "STMB&3", false, "JTJ", "参数JTJ没有找到"},
        {"508 another item", 508, 50899, "m3", "STMB&3", false, "", "参数没有找到"},
        {"508 cushion without DCMJ", 508, 50803, "m3", "TF&10", false, "DCMJ", ""},
        {"508 excavation without TF", 508, 50804, "m3", "DCMJ&4", true, "TF", ""},
        {"508 excavation under a cushion without either", 508, 50804, "m3", "STMB&3", true, "TF,DCMJ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SL_UIFunction::ClearSentErrorMsgs();
        CProjectCal::Instance()->ClearErrorIogInfo();
        CCalEntity* e = Parm(c.type, c.parms);
        if (c.cushion)
            Item(e, 50803, "m3",
                 {{"垫层厚度(mm)", CPropVariant(std::string("100"))}, {"垫层相对位置", CPropVariant(std::string("0"))}});
        CCalItem* item = Item(e, c.itemId, c.unit, {{"垫层厚度(mm)", CPropVariant(std::string("100"))}});
        const auto v = Run(e, item, 1001);
        EXPECT_EQ(v.result, 0);
        EXPECT_EQ(m_rule.LacksCalculation(), 1);
        sfrules::ExpectNoValues(v, c.what);
        EXPECT_EQ(Sent(1000), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        const std::vector<std::string> lines = Sent(1001);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("构件ID:" + std::to_string(e->GetComID()) + " 构件名称:F" + std::to_string(m_count)),
                  std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find("缺少参数:" + c.codes + "，"), std::string::npos) << lines[0];
        EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo(), lines);
        // Through the item's run: no result, the item marked.
        item->AddCalAlgRule(&m_rule, 1001);
        EXPECT_EQ(item->CalItemRule(e, 0), 1);
        EXPECT_TRUE(item->GetCalItemResultArr()->empty());
        EXPECT_EQ(item->LacksCalculation(), 1);
    }
    CProjectCal::Instance()->ClearErrorIogInfo();
}

}  // namespace
}  // namespace parmfoundationrules_test
