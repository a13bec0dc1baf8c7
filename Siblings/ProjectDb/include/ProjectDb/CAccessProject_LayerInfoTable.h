// Display layers and colours of the component types. The floor argument
// -1000 asks for the project's row of the type; a floor id asks for that
// floor's row and falls back to the project's row.
#pragma once

#include "ProjectDb/CAccessProject_Table.h"

class CAccessProject_LayerInfoTable : public CAccessProject_TableOf<CProject_LayerInfoTable> {
public:
    explicit CAccessProject_LayerInfoTable(CConnect_sqlite* connect = nullptr) : CAccessProject_TableOf(connect) {}

    // The RGB colour word (0x00RRGGBB) of the type. 1 when the type has a row.
    int GetShowColor(int comType, int& colour, int floor = -1000) const;
    // The layer name and the "|"-separated list of layer names of the type
    // (empty for a type on one layer). 1 when the type has a row.
    int GetLayerInfo(int comType, std::string& layerName, std::string& layerList, int floor = -1000) const;
    // The same with the colour and the line type.
    int GetLayerInfo(int comType, std::string& layerName, std::string& layerList, int& colour,
                     std::string& lineType, int floor = -1000) const;
    // The layer of the type's 3D display; 0 when the type has none.
    int Get3DLayerName(int comType, std::string& name, int floor = -1000) const;
};
