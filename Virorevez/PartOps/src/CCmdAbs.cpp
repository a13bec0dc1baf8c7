/*
 * Runs one command over a list of operation objects and remembers which of them succeeded. The
 * helpers at the end build a command on the stack and hand it to ExcuteCmd, which calls DoCmd for
 * the non-null entries and records those that return 1. Results and the success list build up
 * inside the command, so a second run needs a fresh command.
 */
#include "PartOps/CCmdAbs.h"

#include "PartOps/CGjOp.h"
#include "PartOpsPrint.h"

void CCmdAbs::AddSuccessGjOPType(CGjOp* op)
{
    if (op) m_success.push_back(op);
}

int CCmdAbs::GetGjOpTypeWhenSuccessOp(std::vector<CGjOp*>& out)
{
    return partops::Guard("\n FILE:GjOpCmd 17/1/2008 10:12", [&] {
        out.clear();
        if (m_success.empty()) return 0;
        out = m_success;
        return 1;
    });
}

int CCmdFilter::DoCmd(CGjOp* op)
{
    if (!op) return 0;
    // Filters a copy, so the next operation object again sees the full input. An id kept by two of
    // them therefore lands in m_out twice.
    AcDbObjectIdArray kept = m_ids;
    op->Fiter(kept);
    if (kept.empty()) return 0;
    m_out.insert(m_out.end(), kept.begin(), kept.end());
    return 1;
}

int CCmdFilter::GetOutPut(AcDbObjectIdArray& out) const
{
    out = m_out;
    return out.empty() ? 0 : 1;
}

int CCmdGetComId::DoCmd(CGjOp* op)
{
    if (!op) return 0;
    for (const AcDbObjectId& id : m_ids) {
        // An id that passes CheckId but gives no component id does not end the search; the next id
        // is tried.
        if (op->CheckId(id) != 1) continue;
        int comId = -1;
        if (op->GetComId(id, comId) == 1) {
            m_comId = comId;
            return 1;
        }
    }
    return 0;
}

int CCmdGetComId::GetComId(int& comId) const
{
    comId = m_comId;
    // comId is written even when 0 is returned; -1 stands for nothing found.
    return m_comId == -1 ? 0 : 1;
}

int CCmdHighLight::DoCmd(CGjOp* op)
{
    return partops::Guard("\n FILE:GjOpCmd 17/1/2008 10:20", [&] { return op ? op->HighLight(m_ids) : 0; });
}

int CCmdUnHighLight::DoCmd(CGjOp* op)
{
    return partops::Guard("\n FILE:GjOpCmd 17/1/2008 10:21", [&] { return op ? op->UnHighLight(m_ids) : 0; });
}

int CCmdErase::DoCmd(CGjOp* op)
{
    return partops::Guard("\n FILE:GjOpCmd 17/1/2008 10:22", [&] { return op ? op->Erase(m_ids) : 0; });
}

namespace {
// Runs the command until the first success; that operation object, or null.
CGjOp* RunUntilFirstSuccess(const std::vector<CGjOp*>& ops, CCmdAbs& cmd)
{
    if (CmdHelpFun::ExcuteCmd(ops, cmd, 0) != 1) return nullptr;
    std::vector<CGjOp*> done;
    cmd.GetGjOpTypeWhenSuccessOp(done);
    return done.empty() ? nullptr : done.front();
}
}  // namespace

namespace CmdHelpFun {

int ExcuteCmd(const std::vector<CGjOp*>& ops, CCmdAbs& cmd, int forAll)
{
    return partops::Guard("\n 17/1/2008 10:30", [&] {
        if (ops.empty()) return 0;
        int ran = 0;
        for (CGjOp* op : ops) {
            if (!op) continue;
            ran = 1;
            if (cmd.DoCmd(op) != 1) continue;
            cmd.AddSuccessGjOPType(op);
            if (forAll != 1) return 1;
        }
        // With forAll 1 the result only tells that some non-null object was tried. If A and B both
        // fail, forAll 1 gives 1 and any other value gives 0.
        return forAll == 1 ? ran : 0;
    });
}

int ExCuteFilterCmdForAll(const std::vector<CGjOp*>& ops, AcDbObjectIdArray& ids, std::vector<CGjOp*>& succeeded)
{
    return partops::Guard("\n FILE:GjOpCmd 17/1/2008 10:40", [&] {
        CCmdFilter cmd(ids);
        if (ExcuteCmd(ops, cmd, 1) != 1) return 0;
        // Replaces ids even when no object kept anything: ids is then empty and the result is
        // still 1.
        cmd.GetOutPut(ids);
        cmd.GetGjOpTypeWhenSuccessOp(succeeded);
        return 1;
    });
}

int ExCuteFilterCmdForOnlyOne(const std::vector<CGjOp*>& ops, AcDbObjectIdArray& ids, CGjOp*& op)
{
    return partops::Guard("\n FILE:GjOpCmd 17/1/2008 10:50", [&] {
        CCmdFilter cmd(ids);
        CGjOp* first = RunUntilFirstSuccess(ops, cmd);
        // On failure ids and op keep the caller's values.
        if (!first) return 0;
        cmd.GetOutPut(ids);
        op = first;
        return 1;
    });
}

int ExcuteGetComIdForOnlyOne(const std::vector<CGjOp*>& ops, const AcDbObjectIdArray& ids, int& comId,
                             CGjOp*& op)
{
    return partops::Guard("\n FILE:GjOpCmd 17/1/2008 11:00", [&] {
        CCmdGetComId cmd(ids);
        CGjOp* first = RunUntilFirstSuccess(ops, cmd);
        if (!first) return 0;
        cmd.GetComId(comId);
        op = first;
        return 1;
    });
}

}  // namespace CmdHelpFun
