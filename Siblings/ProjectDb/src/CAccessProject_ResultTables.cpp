#include "ProjectDb/CAccessProject_ResultTables.h"

#include "ProjectDb/ProjectTables.h"

namespace {

// "?, ?, ?" for n values (the values themselves are bound).
std::string Marks(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

std::vector<int> ToInts(const std::vector<unsigned>& v)
{
    // Floor ids below zero arrive wrapped in unsigned lists.
    std::vector<int> out;
    for (unsigned u : v) out.push_back(static_cast<int>(u));
    return out;
}

void Append(CDbParams& params, const std::vector<int>& values)
{
    for (int v : values) params.emplace_back(static_cast<long long>(v));
}

}  // namespace

// --- deleting by floor and type -------------------------------------------------

template <class T>
int CAccessProject_FloorTypeTableOf<T>::DelResultFloor_ComType(const std::vector<int>& floors,
                                                              const std::vector<int>& types) const
{
    if (!this->GetConnect()) return 0;
    if (floors.empty() || types.empty()) return 1;
    CDbParams params;
    Append(params, floors);
    Append(params, types);
    return this->Delete(FloorTypeCondition(Marks(floors.size()), Marks(types.size())), params);
}

template <class T>
int CAccessProject_FloorTypeTableOf<T>::DelResultFloor_ComType(const std::vector<unsigned>& floors,
                                                              const std::vector<unsigned>& types) const
{
    return DelResultFloor_ComType(ToInts(floors), ToInts(types));
}

template <class T>
int CAccessProject_FloorTypeTableOf<T>::DelResultFloor_ComType(const std::string& floors,
                                                              const std::string& types) const
{
    std::vector<int> f, t;
    if (!QnParseIdList(floors, f) || !QnParseIdList(types, t)) return 0;
    return DelResultFloor_ComType(f, t);
}

template class CAccessProject_FloorTypeTableOf<CProject_ResultTable>;
template class CAccessProject_FloorTypeTableOf<CProject_GJJMInfoTable>;

// --- results --------------------------------------------------------------------

std::string CAccessProject_ResultTable::FloorTypeCondition(const std::string& floorMarks,
                                                           const std::string& typeMarks) const
{
    return "\"comid\" IN (SELECT \"id\" FROM \"Components\" WHERE \"floorid\" IN (" + floorMarks +
           ") AND \"comtype\" IN (" + typeMarks + "))";
}

int CAccessProject_ResultTable::GetDataSet_FloorComType(int floor, int type, CSQLDataSet*& set) const
{
    set = Query("\"comid\" IN (SELECT \"id\" FROM \"Components\" WHERE \"floorid\" = ? AND \"comtype\" = ?)",
                {std::to_string(floor), std::to_string(type)});
    return set ? 1 : 0;
}

// --- rooms ----------------------------------------------------------------------

int CAccessProject_RoomTable::DelResultFloor(const std::vector<int>& floors) const
{
    if (!GetConnect()) return 0;
    if (floors.empty()) return 1;
    CDbParams params;
    Append(params, floors);
    // floorid is stored as the floor id's decimal text.
    return Delete("CAST(\"floorid\" AS INTEGER) IN (" + Marks(floors.size()) + ")", params);
}

int CAccessProject_RoomTable::DelResultFloor(const std::vector<unsigned>& floors) const
{
    return DelResultFloor(ToInts(floors));
}

int CAccessProject_RoomTable::DelResultFloor(const std::string& floors) const
{
    std::vector<int> f;
    if (!QnParseIdList(floors, f)) return 0;
    return DelResultFloor(f);
}

// --- sections -------------------------------------------------------------------

std::string CAccessProject_GJJMInfoTable::FloorTypeCondition(const std::string& floorMarks,
                                                             const std::string& typeMarks) const
{
    return "\"floorid\" IN (" + floorMarks + ") AND \"comtype\" IN (" + typeMarks + ")";
}
