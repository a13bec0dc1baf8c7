// Component type families, ids filtered by operation, and the component
// types an entity class can carry.
#include <initializer_list>
#include <vector>

#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbObject.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/ComponentEntities.h"

namespace SLPubFun {

// The family is the hundreds part of the type: 405 gives 4 and 1103 gives 11. On a result of 0
// `family` is not written.
int TransComTypeToGjType(int comType, Graphic_ComType::eGjType_T& family)
{
    return partops::Guard("\n FILE:SLPubFun 11/3/2008 8:38", [&] {
        // Needed because integer division cuts towards zero: -1 / 100 is 0, so an unknown type
        // would pass for a member of family 0.
        if (comType == -1) return 0;
        family = static_cast<Graphic_ComType::eGjType_T>(comType / 100);
        return 1;
    });
}

int TransComIdToGjType(int comId, Graphic_ComType::eGjType_T& family)
{
    return partops::Guard("\n FILE:SLPubFun 11/3/2008 8:38", [&] {
        if (comId == -1) return 0;
        int type = -1;
        // The result is not looked at. A lookup that leaves the preset -1 in place is turned into
        // 0 by the -1 test in TransComTypeToGjType.
        TransComIdToComType(comId, type);
        return TransComTypeToGjType(type, family);
    });
}

// Uses the same division as TransComTypeToGjType, so the two must change together. Type 1207
// belongs to family 12, not to 11 or 2.
int IsThisTypeByComType(int comType, Graphic_ComType::eGjType_T family)
{
    return partops::Guard("\n FILE:SLPubFun 30/1/2008 11:13",
                          [&] { return comType != -1 && comType / 100 == static_cast<int>(family) ? 1 : 0; });
}

int IsThisTypeByComId(int comId, Graphic_ComType::eGjType_T family)
{
    return partops::Guard("\n FILE:SLPubFun 30/1/2008 11:13", [&] {
        if (comId == -1) return 0;
        int type = -1;
        // As in TransComIdToGjType, the preset -1 carries a failed lookup on, and
        // IsThisTypeByComType answers it with 0.
        TransComIdToComType(comId, type);
        return IsThisTypeByComType(type, family);
    });
}

// Adds the ids that are valid and claimed by the operation with exactly 1, keeping their order and
// any duplicates.
int FilterByGjType(const AcDbObjectIdArray& ids, CGjOp* op, AcDbObjectIdArray& out)
{
    return partops::Guard("\n FILE:SLPubFun 30/1/2008 15:16", [&] {
        if (!op) return 0;
        for (const AcDbObjectId& id : ids)
            if (QnFun::ent::IsObjectValid(id) && op->CheckId(id) == 1) out.push_back(id);
        // `out` is not cleared at the start, so ids already in it count here too: the result says
        // "something was found" only for a caller that passes an empty array.
        return out.empty() ? 0 : 1;
    });
}

int FilterByGjType(const AcDbObjectIdArray& ids, int opType, AcDbObjectIdArray& out)
{
    return partops::Guard("\n FILE:SLPubFun 30/1/2008 15:11", [&] {
        // Leaves before the operation is looked up, so an empty selection gives 0 without the
        // message below.
        if (ids.empty()) return 0;
        CGjOp* op = nullptr;
        if (!CRegistOpSingle::GetMe(static_cast<CRegistOpSingle::EOpSingle_T>(opType), op) || !op) {
            partops::PrintLocated("取得单件失败!", ".\\SLPubFun", 2980);
            return 0;
        }
        return FilterByGjType(ids, op, out);
    });
}

namespace {

// A row of the class table: the class (or two), and its component types.
struct ClassTypes {
    // Kept as a function and called during the search, so that building this static table does not
    // depend on the runtime classes being registered already.
    AcRxClass* (*desc)();
    // A second class that shares the row, or null when there is none; lines and arcs use it, as
    // either can be a centre line.
    AcRxClass* (*alsoDesc)();
    // Holds several types where the class alone cannot decide; the caller then receives all of
    // them as candidates.
    std::vector<int> types;
};

// In kind-of order: derived classes come before their bases.
const ClassTypes kClassTypes[] = {
    {&CQnDbQuanLiang::desc, nullptr, {105}},
    {&CQnDbGuoLiang::desc, nullptr, {106}},
    {&CQnDbDJ::desc, nullptr, {109}},
    {&CQnDbZJGJ::desc, nullptr, {110}},
    {&CQnDbLianLiang::desc, nullptr, {111}},
    {&CQnDbAnLiang::desc, nullptr, {112}},
    {&CQnDbLiang::desc, nullptr, {101, 102, 103, 104, 107, 108}},
    {&CQnDbYZBan::desc, nullptr, {402}},
    {&CQnDbLT::desc, nullptr, {403}},
    {&CQnDbGBan::desc, nullptr, {404}},
    {&CQnDbQBan::desc, nullptr, {405}},
    {&CQnDbLXBan::desc, nullptr, {406}},
    {&CQnDbBD::desc, nullptr, {407}},
    {&CQnDbBan::desc, nullptr, {401}},
    {&CQnDbMTJC::desc, nullptr, {507}},
    {&CQnDbSingleJSJ::desc, nullptr, {508}},
    {&CQnDbPitOfWell::desc, nullptr, {510}},
    {&CQnDbSTJSJ::desc, nullptr, {511}},
    {&CQnDbDoor::desc, nullptr, {601}},
    {&CQnDbWindow::desc, nullptr, {602}},
    {&CQnDbQHole::desc, nullptr, {603}},
    {&CQnDbPC::desc, nullptr, {604}},
    {&CQnDbPC_Diff::desc, nullptr, {605}},
    {&CQnDbTWindow::desc, nullptr, {606}},
    {&CQnDbHabitacle::desc, nullptr, {607}},
    {&CQnDbWinBan_Diff::desc, nullptr, {608}},
    {&QnAcDbRoom::desc, nullptr, {701}},
    {&QnAcDbFloor::desc, nullptr, {702}},
    {&QnAcDbWallDerocate::desc, nullptr, {704, 705}},
    {&QnAcDbPoleDerocate::desc, nullptr, {707}},
    {&QnAcDbCeiling::desc, nullptr, {710}},
    {&QnAcDbRoof::desc, nullptr, {711}},
    {&QnAcDbBwc::desc, nullptr, {712}},
    {&CQnDbOuterCom::desc, nullptr, {801, 802}},
    {&CQnDbRailing::desc, nullptr, {803}},
    {&CQnDbSS::desc, nullptr, {804}},
    {&CQnDbTY::desc, nullptr, {805}},
    {&CQnDbStep::desc, nullptr, {806}},
    {&CQnDbPD::desc, nullptr, {807}},
    {&CQnDbPSG::desc, nullptr, {808}},
    {&CQnDbHJD_Modify::desc, nullptr, {809}},
    {&CQnDbWell::desc, nullptr, {810}},
    {&CQnDbOuterWallNode::desc, nullptr, {811}},
    {&CQnDbBuildArea::desc, nullptr, {812}},
    {&CQnDbPointCom::desc, nullptr, {901}},
    {&CQnDbLineCom::desc, nullptr, {902}},
    {&CQnDbAreaCom::desc, nullptr, {903}},
    {&CQnDbCubeCom::desc, nullptr, {904}},
    {&CQnDbBanJin::desc, nullptr, {1101, 1102, 1104, 1106, 1201, 1202, 1204}},
    {&CQnDbBanKBFJ::desc, nullptr, {1103, 1203}},
    {&CQnDbZZSteelBar::desc, nullptr, {1105, 1205}},
    {&CQnDbFloorBoard::desc, nullptr, {1107, 1207}},
    {&CQnDbCJ::desc, nullptr, {1108}},
    {&CQnDbBanJinArea::desc, nullptr, {1109, 1209}},
    {&CQnDbUXFBJ::desc, nullptr, {1206}},
    {&CQnDbCJ_FB::desc, nullptr, {1208}},
    {&QnAcDbTcq::desc, nullptr, {306}},
    // The centre lines of walls and strip footings.
    {&AcDbLine::desc, &AcDbArc::desc, {301, 302, 303, 304, 305, 307, 308, 309, 501, 502}},
    {&CQnDbQTJJ::desc, nullptr, {312}},
    {&QnAcDbPole::desc, nullptr, {201, 202, 203, 204, 503, 504, 505, 506, 509}},
};

}  // namespace

// Walks the class table from the top and appends the types of the first row that fits. Types
// already in `types` stay in front, and 0 means that the entity could not be opened or has no row.
int GetComtypeByClass(const AcDbObjectId& id, std::vector<int>& types)
{
    if (!QnFun::ent::IsObjectValid(id)) return 0;
    AcDbObject* obj = nullptr;
    // A plain open without a guarding pointer: from here on every path has to reach the close
    // below, which is why the loop ends with a break and not a return.
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj) return 0;
    int found = 0;
    for (const ClassTypes& row : kClassTypes) {
        // isKindOf also accepts derived classes, so row order decides. A CQnDbQuanLiang meets its
        // own row first and yields only 105; if the CQnDbLiang row stood above it, it would yield
        // that row's six types instead.
        if (!obj->isKindOf(row.desc()) && !(row.alsoDesc && obj->isKindOf(row.alsoDesc()))) continue;
        types.insert(types.end(), row.types.begin(), row.types.end());
        found = 1;
        // Without the break a derived entity would go on to match its base class row and collect
        // those types as well.
        break;
    }
    obj->close();
    return found;
}

}  // namespace SLPubFun
