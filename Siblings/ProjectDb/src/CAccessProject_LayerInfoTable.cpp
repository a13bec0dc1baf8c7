/*
 * Finds the layer names, colour and line type for a component type on a floor. Every getter goes
 * through TypeRow, which picks one row, so the values of one call come from the floor or from the
 * project but are never mixed. When no row is found the getters answer 0 and leave their arguments
 * alone.
 */
#include "ProjectDb/CAccessProject_LayerInfoTable.h"

#include <limits>
#include <memory>

namespace {

using LayerField = CProject_LayerInfoTable::CFieldInfo;

// The row of the type on the floor, else the project's row: a one-row set,
// or null.
std::unique_ptr<CSQLDataSet> TypeRow(const CAccessProject_LayerInfoTable& t, int comType, int floor)
{
    CConnect_sqlite* c = t.GetConnect();
    if (!c) return nullptr;
    // The sort key ("floorid" = -1000) is 0 for the floor's row and 1 for the project's, so the
    // floor's row sorts first even with a higher id. Among duplicates the lowest id wins.
    long long id = 0;
    // The floor's own row comes before the project's (-1000) row.
    if (!c->QueryInt("SELECT \"id\" FROM \"LayerInfo\" WHERE \"comtype\" = ? AND "
                     "(\"floorid\" = ? OR \"floorid\" = -1000) ORDER BY (\"floorid\" = -1000), \"id\" LIMIT 1",
                     {static_cast<long long>(comType), static_cast<long long>(floor)}, id))
        return nullptr;
    // The row is read by its id, which then fails for one beyond int.
    if (id > std::numeric_limits<int>::max() || id < std::numeric_limits<int>::min()) return nullptr;
    std::unique_ptr<CSQLDataSet> set(t.GetRowOfID(static_cast<int>(id)));
    return set;
}

}  // namespace

int CAccessProject_LayerInfoTable::GetShowColor(int comType, int& colour, int floor) const
{
    auto row = TypeRow(*this, comType, floor);
    // A null colour answers 0, which keeps it apart from a stored colour 0. The project's row is
    // not tried when the floor's row has no colour.
    if (!row || row->IsNull(row->GetFieldIndex(LayerField::showcolor), 1)) return 0;
    colour = row->GetAsInteger(LayerField::showcolor, 1);
    return 1;
}

int CAccessProject_LayerInfoTable::GetLayerInfo(int comType, std::string& layerName, std::string& layerList,
                                                int floor) const
{
    auto row = TypeRow(*this, comType, floor);
    if (!row) return 0;
    layerName = row->GetAsString(LayerField::layername, 1);
    layerList = row->GetAsString(LayerField::layerlist, 1);
    return 1;
}

int CAccessProject_LayerInfoTable::GetLayerInfo(int comType, std::string& layerName, std::string& layerList,
                                                int& colour, std::string& lineType, int floor) const
{
    auto row = TypeRow(*this, comType, floor);
    if (!row) return 0;
    layerName = row->GetAsString(LayerField::layername, 1);
    layerList = row->GetAsString(LayerField::layerlist, 1);
    // Unlike GetShowColor, a null colour does not fail the call here, as the other values are
    // still of use.
    colour = row->GetAsInteger(LayerField::showcolor, 1);
    lineType = row->GetAsString(LayerField::linetype, 1);
    return 1;
}

int CAccessProject_LayerInfoTable::Get3DLayerName(int comType, std::string& name, int floor) const
{
    auto row = TypeRow(*this, comType, floor);
    if (!row) return 0;
    const std::string layer = row->GetAsString(LayerField::layer3d, 1);
    // An empty 3D layer counts as not set, and name keeps the value the caller gave it.
    if (layer.empty()) return 0;
    name = layer;
    return 1;
}
