// Error lists of batch operations and the guard that keeps components
// highlighted through their operation objects for a scope.
#include <algorithm>

#include "PartOps/CGjOp.h"
#include "PartOps/SLPubFun.h"

namespace SLPubFun {

void AppendErrorInfo(std::vector<ErrorInfo>& target, const std::vector<ErrorInfo>& source)
{
    target.insert(target.end(), source.begin(), source.end());
}

// A component without a suitable operation is neither highlighted nor held.
CHighlightOurGj::CHighlightOurGj(const AcDbObjectId& id)
{
    if (CGjOp* op = GetGJOpSuitable(id)) Hold(op, id);
}

CHighlightOurGj::CHighlightOurGj(CGjOp* op, const AcDbObjectId& id)
{
    if (op) Hold(op, id);
}

CHighlightOurGj::CHighlightOurGj(const AcDbObjectIdArray& ids) { AddIds(ids); }

CHighlightOurGj::CHighlightOurGj(const std::vector<CGjOp*>& ops, const AcDbObjectIdArray& ids)
{
    // A shorter operation list covers only its own entries.
    const std::size_t n = std::min(ops.size(), ids.size());
    for (std::size_t i = 0; i < n; ++i)
        if (ops[i]) Hold(ops[i], ids[i]);
}

// Entry i of `m_ops` is the operation that highlighted entry i of `m_ids`, so each component is
// released through the same object.
CHighlightOurGj::~CHighlightOurGj()
{
    for (std::size_t i = 0; i < m_ids.size(); ++i) m_ops[i]->UnHighLight(m_ids[i]);
}

// The one place that adds to the two lists, which keeps their indexes matched. `op` must not be
// null.
void CHighlightOurGj::Hold(CGjOp* op, const AcDbObjectId& id)
{
    op->HighLight(id);
    m_ops.push_back(op);
    m_ids.push_back(id);
}

int CHighlightOurGj::AddIds(const AcDbObjectIdArray& ids)
{
    for (const AcDbObjectId& id : ids) AddId(id);
    return 1;
}

// Gives 0 only for an id already held; an id without a suitable operation still gives 1.
int CHighlightOurGj::AddId(const AcDbObjectId& id)
{
    if (std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end()) return 0;
    if (CGjOp* op = GetGJOpSuitable(id)) Hold(op, id);
    return 1;
}

int CHighlightOurGj::RemoveId(const AcDbObjectId& id)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end()) return 0;
    // The position is taken before either erase, since it must serve both lists, and the operation
    // is used before its entry goes.
    const auto i = it - m_ids.begin();
    m_ops[static_cast<std::size_t>(i)]->UnHighLight(id);
    m_ops.erase(m_ops.begin() + i);
    m_ids.erase(it);
    return 1;
}

}  // namespace SLPubFun
