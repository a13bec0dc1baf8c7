#pragma once
// Shape descriptions stored in the open project for the tests that need a
// component with a section.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProjectDb/ProjectDb.h"

namespace sftest {

// Stores the description under the shape number, makes it the component's
// shape ("VectorID") and drops the component registry's cache.
inline void StoreShape(int comId, long long vectorId, const std::string& name, const CQNVectorEntityInfo& shape)
{
    unsigned char* bytes = nullptr;
    int length = 0;
    ASSERT_EQ(shape.WriteToBuffer(bytes, length), 1);
    const std::string blob(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    CQNVectorEntityInfo::FreeBuffer(bytes);
    auto* db = CConnectManager::Instance()->GetConnectCtrl();
    ASSERT_EQ(db->ExecuteSQL("INSERT INTO \"VectorGraph\" (\"VectorIndex\", \"name\", \"VectorInfo\") VALUES (?, ?, ?)",
                             {vectorId, name, CDbBlob{blob}}),
              1);
    ASSERT_EQ(db->ExecuteSQL(
                  "INSERT INTO \"ComParms\" (\"comid\", \"parmname\", \"parmvalue\", \"parmtype\") VALUES (?, ?, ?, ?)",
                  {static_cast<long long>(comId), std::string("VectorID"), std::to_string(vectorId), 2LL}),
              1);
    CSLComponentManager::Instance()->ResetCache();
}

// Stores a one-section shape: the rectangle from (0, 0) to (width, depth).
inline void StoreRectSection(int comId, long long vectorId, const std::string& width, const std::string& depth)
{
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(
        CQNVectorBianArray{Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt(width, "0", "0")),
                           Bian(Bian::Line, Pt(width, depth, "0")), Bian(Bian::Line, Pt("0", depth, "0"))}));
    StoreShape(comId, vectorId, "矩形", shape);
}

}  // namespace sftest
