/*
 * Reads floor names, elevations, heights and drawing paths, and tells where a floor stands in the
 * building. Single values go through FloorText, and the numeric overloads parse the text that the
 * text overloads give. Questions of order rest on GetSortDataSet, which alone decides which floor
 * is last. The overloads without a floor take the current one from the component manager.
 */
#include "ProjectDb/CAccessProject_FloorTable.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CSLComponentManager.h"
#include "Win/Paths.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using F = CProject_FloorTable::CFieldInfo;

// A text value of the floor's row ("" for null); false when the floor is not
// stored.
bool FloorText(const CAccessProject_FloorTable& t, int floor, const char* field, std::string& value)
{
    CConnect_sqlite* c = t.GetConnect();
    if (!c) return false;
    // The field names are the layout's constants.
    return c->QueryText(std::string("SELECT coalesce(\"") + field + "\", '') FROM \"Floor\" WHERE \"id\" = ?",
                        {static_cast<long long>(floor)}, value) == 1;
}

}  // namespace

CSQLDataSet* CAccessProject_FloorTable::GetSortDataSet() const
{
    // The caller owns the returned set and must delete it, as GetAllFloorIDArr does through its
    // unique_ptr.
    CSQLDataSet* set = GetAllDataSet();
    if (!set) return nullptr;
    // Earlier sort fields are dropped so that sortid is the leading key; id then settles floors
    // with equal sortid.
    set->ResetSortField();
    set->AddSortField(F::sortid, 1);
    set->AddSortField(F::id, 1);
    set->Sort();
    return set;
}

int CAccessProject_FloorTable::GetFloorLCMC(int floor, std::string& name) const
{
    std::string v;
    if (!FloorText(*this, floor, F::lcmc, v)) return 0;
    name = v;
    return 1;
}

int CAccessProject_FloorTable::GetFloorLDMBG(int floor, double& elevation) const
{
    std::string v;
    // A stored floor with a null elevation counts as found: the text is empty and the call still
    // answers 1. Only a failed read leaves the argument as it was.
    if (!GetFloorLDMBG(floor, v)) return 0;
    elevation = qnstr::Atof(v);
    return 1;
}

int CAccessProject_FloorTable::GetFloorLDMBG(int floor, std::string& elevation) const
{
    return FloorText(*this, floor, F::ldmbg, elevation) ? 1 : 0;
}

int CAccessProject_FloorTable::GetFloorCg(int floor, std::string& height) const
{
    std::string v;
    if (!FloorText(*this, floor, F::cg, v)) return 0;
    height = v;
    return 1;
}

int CAccessProject_FloorTable::GetFloorCg(int floor, double& height) const
{
    std::string v;
    if (!GetFloorCg(floor, v)) return 0;
    height = qnstr::Atof(v);
    return 1;
}

int CAccessProject_FloorTable::GetFloorCg(int floor, int& height) const
{
    double v = 0;
    // lround has no defined result for infinity or NaN, so these are refused first. Halves round
    // away from zero: 2999.5 becomes 3000.
    if (!GetFloorCg(floor, v) || !std::isfinite(v)) return 0;
    height = static_cast<int>(std::lround(v));
    return 1;
}

int CAccessProject_FloorTable::GetFloorDwgName(int floor, std::string& path) const
{
    std::string why;
    return GetFloorDwgName(floor, path, why);
}

int CAccessProject_FloorTable::GetFloorDwgName(int floor, std::string& path, std::string& why) const
{
    // An empty reason goes with success; path is written only then.
    why.clear();
    std::string v;
    // A missing floor, a null name and a name of blanks all end here with the same reason.
    if (!FloorText(*this, floor, F::dwgname, v) || qnstr::Trim(v).empty()) {
        why = "没有图形文件";
        return 0;
    }
    namespace fs = std::filesystem;
    const std::string dir = fs::path(GetConnect()->GetFilePath()).parent_path().string();
    const std::string resolved = qnwin::ResolvePath(qnwin::JoinPath(dir, v));
    // The stored name is data of the project file: it may name only a file
    // of the project folder (links followed), never one elsewhere.
    std::error_code ec;
    // Both paths are made canonical before they are compared, so ".." and links no longer hide
    // where the name leads. weakly_canonical accepts a path whose last parts do not exist, so this
    // step does not require the drawing to be there.
    const fs::path root = fs::weakly_canonical(dir, ec);
    const fs::path real = ec ? fs::path() : fs::weakly_canonical(resolved, ec);
    bool inside = !ec && !real.empty();
    if (inside) {
        // The paths are compared part by part, not as text: with the root /p/job, /p/job/a.dwg is
        // inside but /p/job2/a.dwg is not. The folder itself is refused too, since something must
        // remain after the root.
        auto r = root.begin(), p = real.begin();
        for (; r != root.end() && p != real.end() && *r == *p; ++r, ++p) {
        }
        inside = r == root.end() && p != real.end();
    }
    if (!inside) {
        why = "图形文件" + v + "不在工程文件夹内";
        return 0;
    }
    path = resolved;
    return 1;
}

int CAccessProject_FloorTable::CheckUnderBaseFloor() const
{
    return CheckUnderBaseFloor(CSLComponentManager::Instance()->GetCurFloorID());
}

int CAccessProject_FloorTable::CheckUnderBaseFloor(int floor) const
{
    // NoFloor is tested on its own so that having no floor is never taken for a floor numbered
    // zero or below.
    return floor != CSLComponentManager::NoFloor && floor <= 0 ? 1 : 0;
}

int CAccessProject_FloorTable::GetAllFloorIDArr(std::vector<int>& ids) const
{
    ids.clear();
    std::unique_ptr<CSQLDataSet> set(GetSortDataSet());
    if (!set) return 0;
    for (int row = 1; row <= set->GetRowCount(); ++row) ids.push_back(set->GetAsInteger(F::id, row));
    return 1;
}

int CAccessProject_FloorTable::IsTopFloor() const
{
    return IsTopFloor(CSLComponentManager::Instance()->GetCurFloorID());
}

int CAccessProject_FloorTable::IsTopFloor(int floor) const
{
    std::vector<int> ids;
    // The top floor is the last in sort order, not the one with the highest id: for ids sorted as
    // 1, 3, 2 it is floor 2.
    return GetAllFloorIDArr(ids) && !ids.empty() && ids.back() == floor ? 1 : 0;
}
