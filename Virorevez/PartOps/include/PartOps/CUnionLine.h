#pragma once
// The line-union engine: takes centre-line entities, groups them by
// direction and merges every chain of collinear lines that touch end to
// start, share a component id and continue each other's elevations. The
// result comes back as selection records: a union record (over a temporary
// hidden line) per merged chain, a plain record per other line. Works in
// plan and never changes the source lines. Call Init, DoUnion and
// GetUnionGjInfo in that order.

#include <vector>

#include "Host/AcDbObjectId.h"

class CGjSelInfo;

namespace GJCls {

class CUnionLineInfo;

class CUnionLine {
public:
    CUnionLine() = default;
    CUnionLine(const CUnionLine&) = delete;
    CUnionLine& operator=(const CUnionLine&) = delete;
    virtual ~CUnionLine();

    // A fresh record of the subclass's line-record class (new): 1 on success.
    virtual int CreateLineInfo(AcDbObjectId id, CUnionLineInfo*& info) = 0;

    // Starts from an empty engine and keeps one record per id whose record
    // initialises: 1 (0 after an exception).
    int Init(const std::vector<AcDbObjectId>& ids);
    // Groups by direction and merges inside each group: 1, 0 on failure.
    int DoUnion();
    // Empties `records` and appends the selection records of the surviving
    // lines (owned by the caller): 1.
    int GetUnionGjInfo(std::vector<CGjSelInfo*>& records);

protected:
    // The surviving records: the groups in order, each in its order.
    void GetResult(std::vector<CUnionLineInfo*>& result) const;

private:
    static int DividParal(const std::vector<CUnionLineInfo*>& records,
                          std::vector<std::vector<CUnionLineInfo*>>& groups);
    static int UnionParal(std::vector<CUnionLineInfo*>& group);
    void Destroy();

    std::vector<CUnionLineInfo*> m_records;
    std::vector<std::vector<CUnionLineInfo*>> m_groups;
};

}  // namespace GJCls
