/*
 * Merges touching parallel lines of components into longer ones. Init makes a record for each
 * usable id, DoUnion sorts the records into parallel groups and joins them within each group, and
 * GetUnionGjInfo turns what remains into selection records; the calls must come in that order.
 * m_records owns the records, while m_groups only points to them, so a record absorbed by another
 * lives on until Destroy.
 */
#include "PartOps/CUnionLine.h"

#include "PartOps/CGjSelInfo.h"
#include "PartOps/CUnionLineInfo.h"
#include "PartOpsPrint.h"

namespace GJCls {

namespace {

constexpr const char* kUnionLineMarker = "\n FILE:GJCls 12/6/2008 10:26";

}  // namespace

CUnionLine::~CUnionLine() { Destroy(); }

void CUnionLine::Destroy()
{
    for (CUnionLineInfo* info : m_records)
        delete info;
    m_records.clear();
    // The groups point into the records just deleted, so both must be emptied together.
    m_groups.clear();
}

int CUnionLine::Init(const std::vector<AcDbObjectId>& ids)
{
    Destroy();
    return partops::Guard(kUnionLineMarker, [&] {
        for (AcDbObjectId id : ids) {
            CUnionLineInfo* info = nullptr;
            if (!CreateLineInfo(id, info) || !info) {
                delete info;
                continue;
            }
            // Owned from here so that an exception in Init cannot leak it.
            m_records.push_back(info);
            if (!info->Init(id)) {
                // Taken off the list before the delete, or Destroy would delete it a second time.
                m_records.pop_back();
                delete info;
            }
        }
        return 1;
    });
}

int CUnionLine::DoUnion()
{
    return partops::Guard(kUnionLineMarker, [&] {
        m_groups.clear();
        if (!DividParal(m_records, m_groups))
            return 0;
        for (auto& group : m_groups)
            if (group.size() >= 2)
                UnionParal(group);
        return 1;
    });
}

int CUnionLine::GetUnionGjInfo(std::vector<CGjSelInfo*>& records)
{
    return partops::Guard(kUnionLineMarker, [&] {
        records.clear();
        std::vector<CUnionLineInfo*> survivors;
        // Reads the groups, so without a DoUnion before it the result is empty.
        GetResult(survivors);
        for (CUnionLineInfo* info : survivors) {
            AcDbObjectId newId;
            info->Create(newId, records);
        }
        return 1;
    });
}

void CUnionLine::GetResult(std::vector<CUnionLineInfo*>& result) const
{
    for (const auto& group : m_groups)
        result.insert(result.end(), group.begin(), group.end());
}

int CUnionLine::DividParal(const std::vector<CUnionLineInfo*>& records,
                           std::vector<std::vector<CUnionLineInfo*>>& groups)
{
    return partops::Guard(kUnionLineMarker, [&] {
        std::vector<CUnionLineInfo*> work(records);
        while (!work.empty()) {
            std::vector<CUnionLineInfo*> group{work.front()};
            std::vector<CUnionLineInfo*> rest;
            for (size_t k = 1; k < work.size(); ++k) {
                // Compared with the first member only, so that member sets the group's direction.
                // For lines at 0, 90 and 0 degrees the first pass takes the first and third and
                // the next pass takes the second. Each pass removes at least the front, so the
                // loop ends.
                if (work[k]->IsParal(group.front()))
                    group.push_back(work[k]);
                else
                    rest.push_back(work[k]);
            }
            groups.push_back(std::move(group));
            work.swap(rest);
        }
        return 1;
    });
}

int CUnionLine::UnionParal(std::vector<CUnionLineInfo*>& group)
{
    return partops::Guard(kUnionLineMarker, [&] {
        for (size_t i = 0; i < group.size(); ++i) {
            size_t j = i + 1;
            while (j < group.size()) {
                if (group[i]->Union(group[j]) == 1) {
                    group.erase(group.begin() + static_cast<std::ptrdiff_t>(j));
                    // The grown line may now touch one that was refused before, so the search
                    // restarts. With 0-10 against 20-30 and 10-20, the first is refused, the
                    // second makes 0-20, and the restart then joins 20-30.
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        }
        return 1;
    });
}

}  // namespace GJCls
