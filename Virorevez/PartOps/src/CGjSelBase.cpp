/*
 * Runs the interactive selection of components and the scans of model space, with operation
 * objects deciding which entities are theirs. The two DoUser functions reset the state and enter
 * DoSelLoop, which picks, drops hosted sub-entities, filters, and adds to or removes from m_sel
 * until an end code comes. SetGjOp has to come first, as the loop fails without operation objects.
 * When one kind is wanted, the accepted pick fixes m_first, and later picks are filtered by it.
 * The scans replace m_sel without user input.
 */
#include "PartOps/CGjSelBase.h"

#include "ComponentClass.h"

#include <algorithm>

#include "AreaGeom/GroupFun.h"
#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AdsDef.h"
#include "Host/AcEdInput.h"
#include "PartOps/CCmdAbs.h"
#include "PartOps/CGjOp.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace {

constexpr const char* kSelBaseUnit = "GjSelBase";
// The count is raised before the test, so 499 passes can run and the 500th ends the loop with
// RTERROR.
constexpr int kSelBaseMaxPass = 500;

bool SelBaseContains(const std::vector<CGjOp*>& ops, const CGjOp* op)
{
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

template <class Test>
void SelBaseRemoveSub(AcDbObjectIdArray& ids, Test&& isSub)
{
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : ids) {
        bool drop = false;
        AcDbEntity* ent = nullptr;
        // Ids that cannot be opened are kept, and so are CQnDbHabitacle entities, which are not
        // put to the test. An opened entity has to be closed again in either case.
        if (id.isValid() && acdbOpenObject(ent, id, AcDb::kForRead) == Acad::eOk) {
            if (!ent->isKindOf(CQnDbHabitacle::desc())) drop = isSub(ent);
            ent->close();
        }
        if (!drop) kept.push_back(id);
    }
    ids = kept;
}

bool SelBaseIsDwhSub(const AcDbEntity* ent)
{
    if (auto* d = CQnDbDWH::cast(ent)) return d->GetHostEnt() == 1;
    if (auto* d = CQnDbDWH_Diff::cast(ent)) return d->GetHostEnt() == 1;  // CQnDbPC_Diff derives from it
    return false;
}

}  // namespace

CGjSelBase::CGjSelBase() : m_prompt("\n 选择构件\n") {}

CGjSelBase::~CGjSelBase() { Clear(); }

int CGjSelBase::SetGjOp(CGjOp* op)
{
    if (!op) return 0;
    // The pointers are stored and not deleted by this class, so the operation objects must outlive
    // the selection. Clear leaves them in place.
    m_ops.assign(1, op);
    return 1;
}

int CGjSelBase::SetGjOp(const std::vector<CGjOp*>& ops)
{
    if (ops.empty()) return 0;
    m_ops = ops;
    return 1;
}

int CGjSelBase::SetSelPromp(const std::string& prompt)
{
    if (prompt.empty()) return 0;
    m_prompt = prompt;
    return 1;
}

void CGjSelBase::Clear()
{
    // Resets to single mode, so DoUserMultiSel has to set its 0 after this call. Prompt, operation
    // objects and pick status are left alone.
    m_single = 1;
    m_sel.clear();
    m_raw.clear();
    m_first = nullptr;
    m_sameComId = -1;
    m_current.clear();
}

int CGjSelBase::DoUserSingleSel()
{
    Clear();
    m_single = 1;
    // Single mode works without a status object, which switches off the same-component and remove
    // modes and the count in the prompt.
    m_status.reset();
    return DoSelLoop();
}

int CGjSelBase::DoUserMultiSel()
{
    Clear();
    m_single = 0;
    // An existing status is kept, so modes chosen in an earlier multiple selection carry over;
    // m_sameAfterFirst applies only when a new one is created.
    if (!m_status) {
        m_status = std::make_unique<QnCls::cad::CSelStatus>();
        m_status->SetSameSortStatus(m_sameAfterFirst != 0);
    }
    return DoSelLoop();
}

int CGjSelBase::DoSelLoop()
{
    if (m_ops.empty()) return RTFAIL;
    int last = RTERROR;
    bool early = false;  // pass limit, filter failure, unknown code: -5001 whatever is selected
    try {
        QnCls::cad::CHideQNOsnap hideSnap;
        int pass = 0;
        for (;;) {
            // Every exit removes the highlight so no entity stays lit after
            // the command, whatever the code.
            if (++pass >= kSelBaseMaxPass) {
                early = true;
                break;
            }
            if (!m_single) HightLightGj();
            AcDbObjectIdArray ids;
            last = OneSel(ids);
            // Runs before m_raw is filled, so hosted sub-entities are missing from the unfiltered
            // picks too, unless m_subPermit is set.
            if (!m_subPermit) DelKcSubIds(ids);
            if (last == RTNORM) {
                // Recorded before filtering, for GetSelEntNoFilter.
                m_raw.insert(m_raw.end(), ids.begin(), ids.end());
                if (FilterSelEnt(ids) != 1) {
                    early = true;
                    break;
                }
                UpDataSelPromp();
                // A single selection ends with the first entity that is kept; a refused pick
                // leaves m_sel empty and the user is asked again.
                if (m_single && !m_sel.empty()) break;
                continue;
            }
            if (last == RTNONE || last == RTCAN || last == RTERROR || last == RTFAIL) break;
            early = true;
            break;
        }
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        partops::PrintTrace("\n GjSelBase DoSelLoop");
        early = true;
    }
    // Must come before Clear, because it finds the lit entities through m_sel.
    UnHighLightGj();
    if (early) return RTERROR;
    // Cancelling discards what was gathered, so RTCAN is returned. Another end code becomes RTNORM
    // if something is selected: two kept entities followed by RTNONE give RTNORM, while RTNONE
    // alone is returned as it is.
    if (last == RTCAN) Clear();
    return m_sel.empty() ? last : RTNORM;
}

int CGjSelBase::OneSel(AcDbObjectIdArray& ids)
{
    ids.clear();
    AcDbObjectId id;
    AcGePoint3d pt;
    const int code = QnFun::cad::SingleSel(m_prompt.c_str(), id, pt, m_status.get());
    switch (code) {
    case RTNORM:
      ids.push_back(id);
      m_pickPt = pt;
      return RTNORM;
    case RTCAN:
      return RTCAN;
    case RTERROR:
      // A miss in single mode drops the selection and reports RTNORM with no ids. FilterSelEnt
      // accepts the empty list, m_sel stays empty, and the loop asks again.
      if (m_single) {
          ClearSel();
          return RTNORM;
      }
      if (m_windowMode) {
          // The window starts where the user clicked on empty space.
          const int wc = QnFun::cad::WOrCSel(pt, ids);
          // A cancelled window keeps the former pick point. Its RTCAN goes back to DoSelLoop,
          // which cancels the whole selection and not just the window.
          if (wc != RTCAN) m_pickPt = pt;
          return wc;
      }
      return RTERROR;
    case RTNONE:
      return RTNONE;
    default:
      return RTERROR;
    }
}

int CGjSelBase::IsOnlySelOneGj() const { return !m_ops.empty() && (m_ops.size() == 1 || m_onlyOne) ? 1 : 0; }

int CGjSelBase::IsSameMode() const { return m_status && m_status->IsSelForSameSortStatus() ? 1 : 0; }

void CGjSelBase::AddCurrentOp(CGjOp* op)
{
    if (op && !SelBaseContains(m_current, op)) m_current.push_back(op);
}

int CGjSelBase::FilterSelEnt(AcDbObjectIdArray& ids)
{
    // A result of 1 lets the loop go on, even if nothing was kept; another value ends it with
    // RTERROR.
    if (ids.empty()) return 1;
    if (IsOnlySelOneGj()) {
        // The first step picks the operation object, the second filters by it. A pick refused in
        // the first step is no error, so the user may try again.
        if (GetFitlerGjWhenOnlyForOneGj(ids) == 1) return FilterEntWhenOnlyForOneGj(ids);
        return 1;
    }
    return FilterEntWhenForMultiGj(ids);
}

int CGjSelBase::FilterEntWhenForMultiGj(AcDbObjectIdArray& ids)
{
    if (m_ops.size() < 2) {
        partops::PrintLocated("严重错误!对多种构件操作时发现构件操作实例为1或者0", kSelBaseUnit, __LINE__);
        return 0;
    }
    // The kept ids of every operation object, in set order; none kept, none left.
    std::vector<CGjOp*> kept;
    // A result other than 1 means that no operation object kept an id; the list is emptied so that
    // unfiltered picks do not slip through.
    if (CmdHelpFun::ExCuteFilterCmdForAll(m_ops, ids, kept) != 1) ids.clear();
    for (CGjOp* op : kept) AddCurrentOp(op);
    FilterEntByComType(m_ops, ids);
    if (IsSameMode()) {
        GetSameComIdWhenMultiSel(ids);
        // Once a component id is fixed, entities of other components are dropped from this and
        // later picks.
        if (m_sameComId != -1) {
            if (!m_first) return 0;
            AcDbObjectIdArray same;
            m_first->FiterSameComId(ids, m_sameComId, same);
            ids = same;
        }
    }
    return RemoveOrAddSelArr(ids);
}

int CGjSelBase::GetFitlerGjWhenOnlyForOneGj(AcDbObjectIdArray& ids)
{
    if (ids.empty()) return 0;
    // While something is selected, the operation object stays fixed. With m_sel empty, the next
    // pick chooses anew, even if m_first is still set from before.
    if (!m_sel.empty()) {
        if (m_first) return 1;
        partops::PrintLocated("严重错误:未知情况!", kSelBaseUnit, __LINE__);
        return 0;
    }
    CGjOp* chosen = nullptr;
    if (m_ops.size() == 1) {
        chosen = m_ops.front();
        if (!chosen || chosen->Fiter(ids) != 1 || ids.empty()) return 0;
    } else {
        if (CmdHelpFun::ExCuteFilterCmdForOnlyOne(m_ops, ids, chosen) != 1) return 0;
    }
    m_first = chosen;
    // The type filter may empty the list after m_first is set; m_sel then stays empty and the
    // choice remains open.
    FilterEntByComType({chosen}, ids);
    AddCurrentOp(chosen);
    m_sel.insert(m_sel.end(), ids.begin(), ids.end());
    QnFun::oth::UniqueArr(m_sel);
    return 1;
}

int CGjSelBase::FilterEntWhenOnlyForOneGj(AcDbObjectIdArray& ids)
{
    if (!m_first) {
        partops::PrintLocated("严重错误!未取得构件类型!", kSelBaseUnit, __LINE__);
        return 0;
    }
    // Works on a copy, so the caller's list stays as picked.
    AcDbObjectIdArray copy = ids;
    // Nothing suitable in the pick returns 1, which keeps the loop running.
    if (m_first->Fiter(copy) != 1 || copy.empty()) return 1;
    FilterEntByComType({m_first}, copy);
    if (IsSameMode()) {
        if (GetSameComId(copy) != 1) return 0;
        if (m_sameComId != -1) {
            AcDbObjectIdArray same;
            m_first->FiterSameComId(copy, m_sameComId, same);
            copy = same;
        }
    }
    return RemoveOrAddSelArr(copy);
}

int CGjSelBase::FilterEntByComType(const std::vector<CGjOp*>& ops, AcDbObjectIdArray& ids)
{
    // An empty type list means no restriction.
    if (m_types.empty() || ids.empty()) return 1;
    AcDbObjectIdArray rest = ids;
    AcDbObjectIdArray out;
    // The operation objects take turns on what is left over, so an id accepted by one is not
    // offered to the next. Accepted ids end up grouped by operation object, and ids nobody accepts
    // are dropped.
    for (CGjOp* op : ops) {
        if (!op) continue;
        AcDbObjectIdArray left;
        for (const AcDbObjectId& id : rest) {
            int type = -1;
            if (op->GetComType(id, type) == 1 && std::find(m_types.begin(), m_types.end(), type) != m_types.end())
                out.push_back(id);
            else
                left.push_back(id);
        }
        rest = left;
    }
    ids = out;
    return 1;
}

int CGjSelBase::GetSameComIdWhenMultiSel(const AcDbObjectIdArray& ids)
{
    if (ids.empty() || m_sameComId != -1) return 1;
    // What is already selected comes first as the reference, so switching the mode on midway
    // follows the earlier picks and not the new one.
    const AcDbObjectIdArray& searched = m_sel.empty() ? ids : m_sel;
    CmdHelpFun::ExcuteGetComIdForOnlyOne(m_ops, searched, m_sameComId, m_first);
    return 1;
}

int CGjSelBase::GetSameComId(const AcDbObjectIdArray& ids)
{
    if (ids.empty() || m_sameComId != -1) return 1;
    // The first selected entity sets the component id; the current pick does so only when nothing
    // is selected yet.
    const AcDbObjectId id = m_sel.empty() ? ids.front() : m_sel.front();
    int comId = -1;
    if (!m_first || m_first->GetComId(id, comId) != 1) return 0;
    m_sameComId = comId;
    return 1;
}

int CGjSelBase::RemoveOrAddSelArr(const AcDbObjectIdArray& ids)
{
    // Without a status object, as in single mode, the ids are added.
    const bool remove = m_status && m_status->IsSelForRemoveStatus();
    AcDbObjectIdArray gathered;
    AcDbObjectIdArray beams;
    if (m_group) {
        for (const AcDbObjectId& id : ids) {
            AcDbObjectId groupId;
            AcDbObjectIdArray members;
            if (GroupFun::GetGroup(id, groupId, members) == 1)
                gathered.insert(gathered.end(), members.begin(), members.end());
        }
        // Goes backwards because erase shifts the later elements down: with hits at 1 and 2, a
        // forward loop would erase 1 and step over the other. CQnDbLiangZZ members found through a
        // group go to their own list and not into m_sel.
        for (std::size_t i = gathered.size(); i-- > 0;) {
            if (QnFun::ent::IsKindOf(gathered[i], CQnDbLiangZZ::desc())) {
                beams.push_back(gathered[i]);
                gathered.erase(gathered.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // The picks join after the split, so a CQnDbLiangZZ entity picked directly does reach m_sel.
    gathered.insert(gathered.end(), ids.begin(), ids.end());
    // A picked entity can also be a member of its own group and would appear twice.
    QnFun::oth::UniqueArr(gathered);
    if (!remove) {
        m_sel.insert(m_sel.end(), gathered.begin(), gathered.end());
        QnFun::oth::UniqueArr(m_sel);
        m_groupBeams.insert(m_groupBeams.end(), beams.begin(), beams.end());
        QnFun::oth::UniqueArr(m_groupBeams);
        QnFun::ent::HighLight(m_sel);
        QnFun::ent::HighLight(m_groupBeams);
    } else {
        // Group members gathered through a pick are removed with it, mirroring the way they were
        // added.
        QnFun::oth::SubArr(m_sel, gathered);
        QnFun::oth::SubArr(m_groupBeams, beams);
        QnFun::ent::UnHighLight(gathered);
        QnFun::ent::UnHighLight(beams);
    }
    return 1;
}

int CGjSelBase::UpDataSelPromp()
{
    if (!m_status) return 0;
    int count = 0;
    std::string name;
    if (GetHasPromp(count, name) != 1) return 0;
    m_status->SetHasInfo(count, name);
    return 1;
}

int CGjSelBase::GetHasPromp(int& count, std::string& name)
{
    // The general name stands when nothing is selected or several kinds are allowed. Otherwise the
    // first selected entity supplies it, by way of its component id and type.
    name = "构件";
    count = static_cast<int>(m_sel.size());
    if (m_sel.empty() || !IsOnlySelOneGj()) return 1;
    int comId = -1;
    const std::vector<CGjOp*> ops = m_first ? std::vector<CGjOp*>{m_first} : m_ops;
    if (SLPubFun::GetComIdFromObjId(m_sel.front(), ops, comId) != 1) return 0;
    int type = -1;
    if (SLPubFun::TransComIdToComType(comId, type) != 1) return 0;
    std::string typeName;
    if (SLPubFun::Data::GetComTypeName(type, typeName) != 1) return 0;
    name = typeName;
    return 1;
}

int CGjSelBase::HightLightGj()
{
    // Nothing can be lit before the first accepted pick has set m_first.
    if (IsOnlySelOneGj()) return m_first ? m_first->HighLight(m_sel) : 0;
    CCmdHighLight cmd(m_sel);
    CmdHelpFun::ExcuteCmd(m_ops, cmd, 1);
    return 1;
}

int CGjSelBase::UnHighLightGj()
{
    if (IsOnlySelOneGj()) {
        if (m_first) m_first->UnHighLight(m_sel);
    } else {
        CCmdUnHighLight cmd(m_sel);
        CmdHelpFun::ExcuteCmd(m_ops, cmd, 1);
    }
    // Ids that no operation object handles (or the raw picks) never stay lit.
    QnFun::ent::UnHighLight(m_sel);
    QnFun::ent::UnHighLight(m_groupBeams);
    return 1;
}

int CGjSelBase::ClearSel()
{
    // Unlit before clearing, since the lists are the record of what may be lit. m_first stays, but
    // with m_sel empty the next pick chooses again.
    QnFun::ent::UnHighLight(m_sel);
    QnFun::ent::UnHighLight(m_raw);
    QnFun::ent::UnHighLight(m_groupBeams);
    m_sel.clear();
    m_raw.clear();
    m_groupBeams.clear();
    return 1;
}

int CGjSelBase::GetSelIdArr(AcDbObjectIdArray& out) const
{
    out = m_sel;
    return out.empty() ? 0 : 1;
}

int CGjSelBase::GetSelEntNoFilter(AcDbObjectIdArray& out) const
{
    out = m_raw;
    // Duplicates are removed from the copy; m_raw keeps every pick as it came.
    QnFun::oth::UniqueArr(out);
    return out.empty() ? 0 : 1;
}

int CGjSelBase::GetClickPt(AcGePoint3d& out) const
{
    out = m_pickPt;
    return 1;
}

int CGjSelBase::GetObjInGroupOnly(AcDbObjectIdArray& out) const
{
    out = m_groupBeams;
    // Returns 1 even for an empty list, unlike GetSelIdArr.
    return 1;
}

int CGjSelBase::GetGjOpArr(std::vector<CGjOp*>& out) const
{
    out = m_ops;
    return 1;
}

int CGjSelBase::GetCurrentOpArr(std::vector<CGjOp*>& out) const
{
    out = m_current;
    return out.empty() ? 0 : 1;
}

int CGjSelBase::DelDwhSubIds(AcDbObjectIdArray& ids)
{
    SelBaseRemoveSub(ids, [](const AcDbEntity* ent) { return SelBaseIsDwhSub(ent); });
    return 1;
}

int CGjSelBase::DelKcSubIds(AcDbObjectIdArray& ids)
{
    SelBaseRemoveSub(ids, [](const AcDbEntity* ent) {
        // CQnDbDWH and CQnDbDWH_Diff are settled here first, then CQnDbBD and CQnDbLiang are asked
        // for their host; entities of other classes stay in the list.
        if (ent->isKindOf(CQnDbDWH::desc()) || ent->isKindOf(CQnDbDWH_Diff::desc())) return SelBaseIsDwhSub(ent);
        if (auto* b = CQnDbBD::cast(ent)) return b->GetHostEnt() == 1;
        if (auto* l = CQnDbLiang::cast(ent)) return l->GetHostEnt() == 1;
        return false;
    });
    return 1;
}

// --- scans ---------------------------------------------------------------

int CGjSelBase::GetAllGjByFilter(AcDbDatabase* db, const std::vector<CGjOp*>& ops, OpMap& out)
{
    return partops::Guard("\n GjSelBase GetAllGjByFilter", [&] {
        const bool walked = partops::WalkModelSpace(db, [&](const AcDbObjectId& id) {
            // An id goes to the one operation object found suitable for it. The map is not cleared
            // first, so ids join whatever the caller passed in.
            if (CGjOp* op = SLPubFun::GetGJOpSuitable(id, ops)) out[op].push_back(id);
            return true;
        });
        if (!walked) return 0;
        return out.empty() ? 0 : 1;
    });
}

namespace {

// The found ids of a scan, grouped by operation object in set order.
AcDbObjectIdArray SelBaseInSetOrder(const std::vector<CGjOp*>& ops, const CGjSelBase::OpMap& found)
{
    AcDbObjectIdArray ids;
    // An operation object may be listed twice in the set; without this check its ids would be
    // returned twice.
    std::vector<CGjOp*> done;
    for (CGjOp* op : ops) {
        if (SelBaseContains(done, op)) continue;
        done.push_back(op);
        auto it = found.find(op);
        if (it != found.end()) ids.insert(ids.end(), it->second.begin(), it->second.end());
    }
    return ids;
}

bool SelBaseHasComId(CGjOp* op, const AcDbObjectId& id, const std::vector<int>& comIds)
{
    int comId = -1;
    // An entity whose component id cannot be read counts as no match.
    return op->GetComId(id, comId) == 1 && std::find(comIds.begin(), comIds.end(), comId) != comIds.end();
}

bool SelBaseHasType(CGjOp* op, const AcDbObjectId& id, const std::vector<int>& types)
{
    int type = -1;
    return id.isValid() && op->GetComType(id, type) == 1 && std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

int CGjSelBase::RunScan(int (*keep)(CGjOp*, const AcDbObjectId&, const void*), const void* arg)
{
    return partops::Guard("\n GjSelBase scan", [&] {
        OpMap found;
        // The test on found replaces the result of this call: with nothing found, 0 is returned
        // and m_sel stays as it was.
        GetAllGjByFilter(acdbHostApplicationServices()->workingDatabase(), m_ops, found);
        if (found.empty()) return 0;
        // keep is a plain function pointer, so its lambdas cannot capture; the list to compare
        // with travels through arg and has to live until the scan returns.
        if (keep) {
            for (auto& [op, ids] : found) {
                if (!op || ids.empty()) continue;
                AcDbObjectIdArray kept;
                for (const AcDbObjectId& id : ids)
                    if (keep(op, id, arg)) kept.push_back(id);
                ids = kept;
            }
        }
        // Replaces the former selection. If keep refuses everything, the result is still 1 with
        // m_sel empty, so callers should look at GetSelIdArr.
        m_sel = SelBaseInSetOrder(m_ops, found);
        return 1;
    });
}

int CGjSelBase::SelAllGj(int check)
{
    // Check 1 keeps the entities that pass CheckId of their operation object; another value takes
    // them unchecked.
    if (check != 1) return RunScan(nullptr, nullptr);
    return RunScan([](CGjOp* op, const AcDbObjectId& id, const void*) { return op->CheckId(id) == 1 ? 1 : 0; },
                   nullptr);
}

// The temporary list lives until the call returns, which is long enough for RunScan.
int CGjSelBase::SelGjByComId(int comId) { return SelGjByComId(std::vector<int>{comId}); }

int CGjSelBase::SelGjByComId(const std::vector<int>& comIds)
{
    return RunScan(
        [](CGjOp* op, const AcDbObjectId& id, const void* a) {
            return SelBaseHasComId(op, id, *static_cast<const std::vector<int>*>(a)) ? 1 : 0;
        },
        &comIds);
}

int CGjSelBase::SelGjByComType(int type) { return SelGjByComType(std::vector<int>{type}); }

int CGjSelBase::SelGjByComType(const std::vector<int>& types)
{
    return RunScan(
        [](CGjOp* op, const AcDbObjectId& id, const void* a) {
            return SelBaseHasType(op, id, *static_cast<const std::vector<int>*>(a)) ? 1 : 0;
        },
        &types);
}

int CGjSelBase::GetAllGjByFilter(AcDbObjectIdArray& out)
{
    // Fills the caller's list and leaves m_sel untouched, unlike the SelGj scans.
    out.clear();
    OpMap found;
    GetAllGjByFilter(acdbHostApplicationServices()->workingDatabase(), m_ops, found);
    out = SelBaseInSetOrder(m_ops, found);
    return out.empty() ? 0 : 1;
}
