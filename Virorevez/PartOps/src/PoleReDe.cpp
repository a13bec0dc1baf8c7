/*
 * Keeps a two-way relation between a column and its finishes in CGjRelate records on the entities
 * themselves. The column's record lists its finishes and each finish's record names one column,
 * both in slot 0 but under separate application names. A change has to reach both sides, so adding
 * a finish also takes it off the list of the column it leaves. Where the sides disagree the
 * finish's record decides, and CheckRemeForPole trims the column's list to match.
 */
#include "PartOps/PoleReDe.h"

#include <algorithm>
#include <string>

#include "CadGlue/QnFun.h"
#include "PartOps/CGjRelate.h"
#include "PartOpsPrint.h"

namespace {

constexpr const char* kPoleApp = "PoleOfRelation";
constexpr const char* kPoleDeApp = "PoleDeOfRelation";

std::string PoleMarker(const char* date) { return std::string("\n FILE:GjRelate ") + date; }

}  // namespace

int PoleReDe::AddDeToPole(AcDbObjectId pole, const AcDbObjectIdArray& des)
{
    return partops::Guard("\n FILE:GjRelate 12/3/2008 13:22", [&]() -> int {
        if (des.empty()) return 0;
        // A missing or erased column must not gain finishes pointing at it.
        if (!QnFun::ent::IsObjectValid(pole)) return 0;
        CGjRelate record(kPoleApp);
        // The stored list is read first and extended, since SetObjId gets the whole new list.
        // Adding B and C to a stored A and B leaves A, B and C once UniqueArr has run.
        record.GetDataFrom(pole);
        AcDbObjectIdArray list;
        record.GetObjId(0, list);
        list.insert(list.end(), des.begin(), des.end());
        QnFun::ent::GetObjectValid(list);
        QnFun::oth::UniqueArr(list);
        record.SetObjId(0, list);
        const int result = record.SetDataTo(pole);
        for (const AcDbObjectId& de : des) {
            // A finish belongs to one column: the column it leaves stops listing it.
            AcDbObjectId previous;
            if (GetPoleFromPoleDe(de, previous) == 1 && previous != pole && QnFun::ent::IsObjectValid(previous))
                RemoveDeFromPole(previous, de);
            // Must follow the lookup above, which reads this same record: written first, it would
            // already name the new column and the old one would keep its entry.
            CGjRelate link(kPoleDeApp);
            link.SetObjId(0, pole);
            link.SetDataTo(de);
        }
        return result;
    });
}

// Changes only the column's list; the finish's own record goes on naming the column until it is
// rewritten. A finish that is not listed is no error.
int PoleReDe::RemoveDeFromPole(AcDbObjectId pole, AcDbObjectId de)
{
    const std::string marker = PoleMarker("14/10/2008 9:59");
    return partops::Guard(marker.c_str(), [&]() -> int {
        if (!QnFun::ent::IsObjectValid(pole) || !QnFun::ent::IsObjectValid(de)) return 0;
        CGjRelate record(kPoleApp);
        record.GetDataFrom(pole);
        AcDbObjectIdArray list;
        record.GetObjId(0, list);
        auto it = std::find(list.begin(), list.end(), de);
        if (it != list.end()) list.erase(it);
        record.SetObjId(0, list);
        return record.SetDataTo(pole);
    });
}

int PoleReDe::ResetRelate(AcDbObjectId pole, AcDbObjectId de, int& changed)
{
    const std::string marker = PoleMarker("14/10/2008 9:49");
    return partops::Guard(marker.c_str(), [&]() -> int {
        // `changed` becomes 0 only when the finish already names this column, so it is 1 on a
        // failed call too.
        changed = 1;
        if (!QnFun::ent::IsObjectValid(pole) || !QnFun::ent::IsObjectValid(de)) return 0;
        AcDbObjectId current;
        GetPoleFromPoleDe(de, current);
        if (current == pole) {
            changed = 0;
            return 1;
        }
        // The finish still names its old column after this, so AddDeToPole removes it once more,
        // which finds nothing left to erase.
        if (QnFun::ent::IsObjectValid(current)) RemoveDeFromPole(current, de);
        AddDeToPole(pole, AcDbObjectIdArray{de});
        CheckRemeForPole(pole);
        return 1;
    });
}

// Keeps the entries whose own record names this column: with A, B and C listed and B naming
// another column, A and C remain.
int PoleReDe::CheckRemeForPole(AcDbObjectId pole)
{
    const std::string marker = PoleMarker("15/10/2008 9:57");
    return partops::Guard(marker.c_str(), [&]() -> int {
        CGjRelate record(kPoleApp);
        record.GetDataFrom(pole);
        AcDbObjectIdArray list, kept;
        record.GetObjId(0, list);
        for (const AcDbObjectId& de : list) {
            AcDbObjectId owner;
            if (GetPoleFromPoleDe(de, owner) == 1 && owner == pole) kept.push_back(de);
        }
        record.SetObjId(0, kept);
        return record.SetDataTo(pole);
    });
}

int PoleReDe::GetPoleDeFromPole(AcDbObjectId pole, AcDbObjectIdArray& des)
{
    return partops::Guard("\n FILE:GjRelate 20/3/2008 9:47", [&]() -> int {
        if (!QnFun::ent::IsObjectValid(pole)) return 0;
        // Cleared only after the column proved valid; with an invalid column the caller's list is
        // untouched.
        des.clear();
        CGjRelate record(kPoleApp);
        record.GetDataFrom(pole);
        record.GetObjId(0, des);
        return des.empty() ? 0 : 1;
    });
}

int PoleReDe::GetPoleFromPoleDe(AcDbObjectId de, AcDbObjectId& pole)
{
    return partops::Guard("\n FILE:GjRelate 20/3/2008 9:47", [&]() -> int {
        if (!QnFun::ent::IsObjectValid(de)) return 0;
        // Nulled before the read, so a finish without a stored column gives a null id and 0 rather
        // than the caller's old value.
        pole = AcDbObjectId();
        CGjRelate record(kPoleDeApp);
        record.GetDataFrom(de);
        record.GetObjId(0, pole);
        return QnFun::ent::IsObjectValid(pole) ? 1 : 0;
    });
}

// Searches by the finishes' application name, GetAllPoleBeRelate by the columns'.
int PoleReDe::GetAllPoleDeHasRelate(AcDbObjectIdArray& ids)
{
    return partops::Guard("\n FILE:GjRelate 8/4/2008 9:23", [&]() -> int {
        ids.clear();
        return CGjRelate::SelByRelateSort(kPoleDeApp, ids);
    });
}

int PoleReDe::GetAllPoleBeRelate(AcDbObjectIdArray& ids)
{
    return partops::Guard("\n FILE:GjRelate 8/4/2008 9:23", [&]() -> int {
        ids.clear();
        return CGjRelate::SelByRelateSort(kPoleApp, ids);
    });
}
