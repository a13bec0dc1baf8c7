#pragma once
// A fresh host session with one new, current drawing for each test, an
// empty script queue and the command-line output captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcutPrint.h"
#include "Host/HostSession.h"
#include "TestKit/ModelSpace.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace cadgluetest {

class DrawingTest : public ::testing::Test {
 protected:
    void SetUp() override
    {
        Reset();
        qnui::CommandLine::Instance().SetSink({});
        doc = acDocManager->newDocument();
        ASSERT_NE(doc, nullptr);
        db = doc->database();
        ASSERT_EQ(acdbCurDwg(), db);
        m_oldSink = acutSetPrintSink([this](const std::string& t) { printed += t; });
    }
    void TearDown() override
    {
        acutSetPrintSink(m_oldSink);
        Reset();
        qnui::CommandLine::Instance().ResetSink();
    }
    static void Reset()
    {
        qned::EndSession();
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().Clear();
    }
    static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
    static std::string HandleToken(AcDbObjectId id) { return "handle:" + id.handle().text(); }

    // Appends to model space (closed again); the id.
    AcDbObjectId Append(AcDbEntity* ent) { return qntest::AppendToModelSpace(db, ent); }

    // Whether the object can be opened for write now (nothing holds it open).
    static bool IsClosed(AcDbObjectId id)
    {
        AcDbObject* obj = nullptr;
        if (acdbOpenObject(obj, id, AcDb::kForWrite, true) != Acad::eOk) return false;
        obj->close();
        return true;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
    std::string printed;

 private:
    AcutPrintSink m_oldSink;
};

}  // namespace cadgluetest
