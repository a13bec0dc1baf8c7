// Selection helpers: picks of one or several component kinds, crossing
// polygon selections of a kind, and selection filters of a class on the
// layers of component types.
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AdsDef.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "PartRegistry/CComsService.h"

namespace SLPubFun {

namespace {

constexpr const char* kHelperUnit = ".\\SLPubFun";

// Runs the pick over the operations with the prompt; the selected ids on
// RTNORM, else empty.
int HelperPick(const std::vector<CGjOp*>& ops, const std::string& prompt, int single, AcDbObjectIdArray& ids)
{
    // The raw selection code is returned instead of 0 or 1, so HelperSingle and HelperMulti
    // compare it with RTNORM themselves.
    CGjSelBase sel;
    sel.SetGjOp(ops);
    sel.SetSelPromp(prompt + "\n");
    const int code = single ? sel.DoUserSingleSel() : sel.DoUserMultiSel();
    // Cleared before the code is tested, so a cancelled pick leaves an empty array and not the
    // caller's old ids. The result of GetSelIdArr is not looked at, which is why HelperSingle also
    // tests for an empty array.
    ids.clear();
    if (code == RTNORM) sel.GetSelIdArr(ids);
    return code;
}

// The operations of the list form; empty for an empty list.
std::vector<CGjOp*> HelperOps(const std::vector<CRegistOpSingle::EOpSingle_T>& types)
{
    std::vector<CGjOp*> ops;
    // A list lookup that does not answer 1 drops whatever it put into ops, so a pick never runs
    // over part of the requested kinds; the empty vector makes HelperSingle and HelperMulti return
    // 0 without prompting.
    if (types.empty() || CRegistOpSingle::GetMe(types, ops) != 1) ops.clear();
    return ops;
}

// Wraps one operation in a vector so that single-kind and multi-kind picks share the same path; an
// unregistered type gives the empty vector.
std::vector<CGjOp*> HelperOp(CRegistOpSingle::EOpSingle_T type)
{
    CGjOp* op = nullptr;
    if (CRegistOpSingle::GetMe(type, op) != 1 || !op) return {};
    return {op};
}

// Writes id only on success; after a failed lookup or a cancelled pick the caller's value stands.
int HelperSingle(AcDbObjectId& id, const std::vector<CGjOp*>& ops, const std::string& prompt)
{
    if (ops.empty()) return 0;
    AcDbObjectIdArray ids;
    if (HelperPick(ops, prompt, 1, ids) != RTNORM || ids.empty()) return 0;
    id = ids.front();
    return 1;
}

// Picks into a local array, so a failed pick leaves ids as the caller passed it.
int HelperMulti(AcDbObjectIdArray& ids, const std::vector<CGjOp*>& ops, const std::string& prompt)
{
    if (ops.empty()) return 0;
    AcDbObjectIdArray picked;
    if (HelperPick(ops, prompt, 0, picked) != RTNORM) return 0;
    ids = picked;
    return 1;
}

}  // namespace

namespace Sel {

// Clears ids before the lookup, so failure means an empty array here; MultiSelMulGj leaves the old
// contents in that case.
int MultiSelGj(AcDbObjectIdArray& ids, CRegistOpSingle::EOpSingle_T type, const std::string& prompt)
{
    return partops::Guard("\n FILE:SLPubFun 21/2/2008 8:38", [&] {
        ids.clear();
        return HelperMulti(ids, HelperOp(type), prompt);
    });
}

int MultiSelMulGj(AcDbObjectIdArray& ids, std::vector<CRegistOpSingle::EOpSingle_T> types, const std::string& prompt)
{
    return partops::Guard("\n FILE:SLPubFun 27/3/2008 8:52",
                          [&] { return HelperMulti(ids, HelperOps(types), prompt); });
}

int SingleSelGj(AcDbObjectId& id, CRegistOpSingle::EOpSingle_T type, const std::string& prompt)
{
    return partops::Guard("\n FILE:SLPubFun 27/3/2008 15:37",
                          [&] { return HelperSingle(id, HelperOp(type), prompt); });
}

int SingleSelMulGj(AcDbObjectId& id, std::vector<CRegistOpSingle::EOpSingle_T> types, const std::string& prompt)
{
    return partops::Guard("\n FILE:SLPubFun 27/3/2008 15:37",
                          [&] { return HelperSingle(id, HelperOps(types), prompt); });
}

int SingleSelJc(AcDbObjectId& id)
{
    return partops::Guard("\n FILE:SLPubFun 21/2/2008 8:49", [&] {
        id = AcDbObjectId::kNull;
        const std::vector<CGjOp*> ops =
            HelperOps({CRegistOpSingle::eOpStripFooting, CRegistOpSingle::eOpIsolatedFooting,
                       CRegistOpSingle::eOpRaftFoundation, CRegistOpSingle::eOpBeam});
        if (ops.empty()) return 0;
        CGjSelBase sel;
        sel.SetGjOp(ops);
        // The pick is narrowed by component type on top of the operations: seven types stand
        // against four operations, so a change to one list needs a look at the other.
        sel.SetFilterComTypeArr({501, 502, 503, 504, 509, 507, 104});
        sel.SetSelPromp("\n 请选择<<独立基础/承台/砼条基/砖条基/满堂基/基础梁>> :\n ");
        AcDbObjectIdArray ids;
        if (sel.DoUserSingleSel() != RTNORM || !sel.GetSelIdArr(ids)) return 0;
        id = ids.front();
        return 1;
    });
}

int CrossSelGj(CRegistOpSingle::EOpSingle_T type, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
               AcDbObjectIdArray& ids)
{
    return partops::Guard("\n FILE:SLPubFun 27/8/2008 9:27", [&] {
        CGjOp* op = nullptr;
        if (CRegistOpSingle::GetMe(type, op) != 1 || !op) return 0;
        resbuf* filter = nullptr;
        if (!op->GetFilter(filter) || !filter) {
            acutRelRb(filter);
            return 0;
        }
        QnFun::cad::ArxDbgSelSet set;
        const auto status = set.crossingPolygonSelect(points, bulges, filter);
        // The filter chain is released before the status is tested, so both exits below are
        // covered by this one call.
        acutRelRb(filter);
        if (status != QnFun::cad::ArxDbgSelSet::kSelected) {
            partops::PrintLocated("注意:未找到板,请检查是否缩放的原因!", kHelperUnit, 3436);
            return 0;
        }
        set.asArray(ids);
        return 1;
    });
}

// Runs the one-kind selection per type and appends what it finds; a type that fails is skipped and
// the rest still run. The result tells whether ids holds anything afterwards, entries passed in by
// the caller included.
int CrossSelGj(std::vector<CRegistOpSingle::EOpSingle_T> types, const AcGePoint3dArray& points,
               const AcGeDoubleArray& bulges, AcDbObjectIdArray& ids)
{
    return partops::Guard("\n FILE:SLPubFun 27/8/2008 9:24", [&] {
        for (CRegistOpSingle::EOpSingle_T type : types) {
            AcDbObjectIdArray found;
            if (CrossSelGj(type, points, bulges, found) == 1) ids.insert(ids.end(), found.begin(), found.end());
        }
        return ids.empty() ? 0 : 1;
    });
}

}  // namespace Sel

int GetFilterForGj(const std::string& className, const std::vector<int>& comTypes, resbuf*& filter)
{
    if (className.empty()) return 0;
    std::string layers;
    for (std::size_t i = 0; i < comTypes.size(); ++i) {
        SLPubCls::GjLayerParam_T param;
        // One type without layer parameters ends the call before a list is built, so filter keeps
        // its value.
        if (GetGjLayerParamFromDataBaseByComType(comTypes[i], param) != 1) return 0;
        if (i) layers += ",";
        // A comma separates alternatives in a layer pattern: layers W1 and W2 become "W1,W2",
        // which matches either. Each name goes through WcLiteral before it is joined.
        layers += QnFun::oth::WcLiteral(param.m_strLayerName);
    }
    // RTDXF0 stands for group code 0, the entity type, because a plain 0 would end the argument
    // list; 8 is the layer group. Without component types the class alone is matched. The caller
    // releases the chain.
    filter = layers.empty() ? acutBuildList(RTDXF0, className.c_str(), 0)
                            : acutBuildList(RTDXF0, className.c_str(), 8, layers.c_str(), 0);
    return filter ? 1 : 0;
}

int GetFilterForGj(const std::string& className, resbuf*& filter) { return GetFilterForGj(className, {}, filter); }

}  // namespace SLPubFun
