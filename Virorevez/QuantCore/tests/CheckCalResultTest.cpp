// Comparison of the result rows of two project databases, and the choice of
// the database to compare with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CheckCalResult.h"
#include "RuleBook/CGJType_ListArray.h"
#include "TestKit/TestKit.h"
#include "Ui/ScriptInput.h"

namespace {

// One row for the Result table. The texts are bare pointers, so they must outlive the call to
// Insert, as string literals do. The quantity is text, so a test fixes its exact digits, such as
// 1.200000.
struct ResultRow {
    long long id;
    long long comid;
    const char* handle;
    const char* itemId;
    const char* itemName;
    const char* quantity;
};

// Gives each test two databases with the same Result table: source is the connection of the open
// project, target a second SQLite file. The rows a test inserts are then the only thing that can
// differ.
class CheckCalResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sent messages and the dialog script are shared by the whole process, so what an
        // earlier test left there would be counted in this one.
        SL_UIFunction::ClearSentErrorMsgs();
        qnui::ScriptInput::Instance().Clear();
        const auto folder = qntest::MakeDir("project");
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
        source = CConnectManager::Instance()->GetConnectCtrl();
        ASSERT_EQ(source->ExecuteSQL("DELETE FROM Floor"), 1);
        ASSERT_EQ(source->ExecuteSQL("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) "
                                     "VALUES (1, '1', '3000', 0, '', 1)"),
                  1);
        // The ids of the two components come back in wall and other. Tests build their rows and
        // expected messages from these variables and not from fixed numbers.
        ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "WQ1", 1, wall), 1);
        ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "WQ2", 1, other), 1);

        const auto otherFolder = qntest::MakeDir("other");
        target = std::make_unique<CConnect_sqlite>();
        ASSERT_EQ(target->Open((otherFolder / "other.qndb").string()), 1);
        // Needs both connections open, since the layout is read from source and run on target.
        ASSERT_TRUE(CopySchema());
    }
    void TearDown() override
    {
        target.reset();
        CGJType_ListArray::Release();
        CSLComponentManager::Release();
        CConnectManager::Release();
        SL_UIFunction::ClearSentErrorMsgs();
        qnui::ScriptInput::Instance().Clear();
    }

    // The other database gets the result table of the project's layout.
    bool CopySchema()
    {
        std::string sql;
        // SQLite keeps the CREATE TABLE statement of each table in sqlite_master. Running that
        // text on target gives the same columns in the same order, and the order matters because
        // differences are reported in field order.
        if (source->QueryText("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'Result'", {}, sql) != 1)
            return false;
        return target->ExecuteSQL(sql) == 1;
    }

    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // with the rows inserted so far.
    static void Insert(CConnect_sqlite* db, const std::vector<ResultRow>& rows)
    {
        for (const ResultRow& r : rows)
            ASSERT_EQ(db->ExecuteSQL("INSERT INTO Result (id, comid, cadhandle, calitemid, calitemname, quantity) "
                                     "VALUES (?, ?, ?, ?, ?, ?)",
                                     {CDbParam(r.id), CDbParam(r.comid), CDbParam(std::string(r.handle)),
                                      CDbParam(std::string(r.itemId)), CDbParam(std::string(r.itemName)),
                                      CDbParam(std::string(r.quantity))}),
                      1)
                << db->GetLastError();
    }

    // Returns the texts in the order they were sent and checks the code of each on the way. It
    // does not empty the list, so a test that compares twice has to clear it in between.
    static std::vector<std::string> Sent()
    {
        std::vector<std::string> texts;
        for (const auto& m : SL_UIFunction::GetSentErrorMsgs()) {
            EXPECT_EQ(m.code, 1000);
            texts.push_back(m.text);
        }
        return texts;
    }

    // Borrowed from CConnectManager, so TearDown does not delete it.
    CConnect_sqlite* source = nullptr;
    std::unique_ptr<CConnect_sqlite> target;
    int wall = 0, other = 0;
};

TEST_F(CheckCalResultTest, EqualRowsWithOtherIdsGiveNoDifference)
{
    Insert(source, {{2, wall, "1A", "01", "墙砼体积", "1.200000"}, {3, wall, "1A", "02", "墙模板", "8.000000"}});
    Insert(target.get(), {{10, wall, "1A", "01", "墙砼体积", "1.200000"}, {11, wall, "1A", "02", "墙模板", "8.000000"}});
    CCheckCalResult check;
    // Starts at 4 and not at 0, so the check below also fails if the comparison resets the
    // caller's count.
    int count = 4;
    EXPECT_EQ(check.CompareDataBase(source, target.get(), "Result", count), 1);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CheckCalResultTest, ChangedAddedAndRemovedRowsAreReported)
{
    Insert(source, {{2, wall, "1A", "01", "墙砼体积", "1.200000"},
                    {3, wall, "1A", "02", "墙模板", "8.000000"},
                    {4, other, "1B", "01", "墙砼体积", "2.000000"}});
    // wall: quantity and item name of its second row changed; other: a row
    // added; a third component only in the other database.
    Insert(target.get(), {{2, wall, "1A", "01", "墙砼体积", "1.200000"},
                          {3, wall, "1A", "02", "墙面模板", "8.500000"},
                          {4, other, "1B", "01", "墙砼体积", "2.000000"},
                          {5, other, "1B", "02", "墙模板", "9.000000"},
                          {6, 999, "1C", "01", "墙砼体积", "1.000000"}});
    CCheckCalResult check;
    int count = 0;
    EXPECT_EQ(check.CompareDataBase(source, target.get(), "Result", count), 1);
    // Two changed fields in one row of wall, one message for other, which has one row against two,
    // and one for component 999: 2 + 1 + 1 = 4.
    EXPECT_EQ(count, 4);
    const std::string w = std::to_string(wall), o = std::to_string(other);
    // Component 999 does not exist in the project, so its message has an empty name and the type
    // -1. A component with an added row gets one message for the whole component, without naming
    // the row.
    const std::vector<std::string> expected{
        "构件ID：WQ1 " + w + " 构件类型：砼外墙 302 句柄:1A 计算项目编号:02 计算项目名称:墙模板 在quantity 出现不同:源：8.000000 目标：8.500000",
        "构件ID：WQ1 " + w + " 构件类型：砼外墙 302 句柄:1A 计算项目编号:02 计算项目名称:墙模板 在calitemname 出现不同:源：墙模板 目标：墙面模板",
        "构件ID：WQ2 " + o + " 构件类型：砼外墙 302 有新布构件或新套清单、定额",
        "构件ID： 999 构件类型： -1 有新布构件或新套清单、定额",
    };
    // Components in id order, the differences of one row in field order.
    EXPECT_EQ(Sent(), expected);

    // Removed rows: the other direction reports the same components.
    SL_UIFunction::ClearSentErrorMsgs();
    // Set back by hand, because the comparison adds to the count it is given.
    count = 0;
    EXPECT_EQ(check.CompareDataBase(target.get(), source, "Result", count), 1);
    EXPECT_EQ(count, 4);
}

TEST_F(CheckCalResultTest, OnlyFieldsAfterTheFirstAreCompared)
{
    NDataModelDataSet a, b;
    for (NDataModelDataSet* s : {&a, &b}) {
        s->AddField("id", 3);
        s->AddField("cadhandle", 15);
        s->AddField("quantity", 15);
        // The row inserted at 0 is the one that SetAsString then addresses as row 1.
        s->InsertRow(0);
        s->SetAsString("cadhandle", 1, "1A");
    }
    // The ids differ, 1 against 2, but id is the first field of the set, so the count has to stay
    // 0.
    a.SetAsString("id", 1, "1");
    b.SetAsString("id", 1, "2");
    CCheckCalResult check;
    int count = 0;
    check.CompareComResult(static_cast<unsigned>(wall), &a, &b, count);
    EXPECT_EQ(count, 0);
    b.SetAsString("quantity", 1, "3");
    check.CompareComResult(static_cast<unsigned>(wall), &a, &b, count);
    ASSERT_EQ(count, 1);
    // The quantity of the first set was never filled, so the source value in the message is empty.
    // The item number and item name are empty too, because these sets have no such fields.
    EXPECT_NE(Sent().at(0).find("计算项目编号: 计算项目名称: 在quantity 出现不同:源： 目标：3"), std::string::npos);
}

TEST_F(CheckCalResultTest, ChoosingTheDatabaseAnswersTheDialog)
{
    const auto file = qntest::TempDir() / "cmp.mdb";
    // The content is no database, so the answer 1 below cannot depend on the chosen file being
    // readable as one.
    qntest::WriteFile(file, "x");
    CCheckCalResult check;
    EXPECT_EQ(check.SelectCompareDataBase(), 0);  // nothing in the script: cancelled
    qnui::ScriptInput::Instance().Push("file:" + file.string());
    EXPECT_EQ(check.SelectCompareDataBase(), 1);
    qnui::ScriptInput::Instance().Push("file:" + (qntest::TempDir() / "missing.mdb").string());
    // A chosen path that does not exist gives the same 0 as a cancelled dialog. The script is
    // empty afterwards, so the refused answer was still used up.
    EXPECT_EQ(check.SelectCompareDataBase(), 0);
    EXPECT_TRUE(qnui::ScriptInput::Instance().Empty());
}

}  // namespace
