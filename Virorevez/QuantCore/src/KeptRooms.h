#pragma once
// The rooms among the entities a result writer keeps, with their room
// records, and the room a finish component bounds: the Room rows and the
// fjhandle of finish result rows (the quantity run's and the physical
// run's) come from here.
#include <string>
#include <vector>

#include "Finishes/QnRoomInfo.h"
#include "Host/AcDbObjectId.h"

class CCalEntity;
class CSQLDataSet;

namespace quantcore {

struct KeptRooms {
    // The rooms of the kept list, in order, with what their rows name.
    std::vector<int> comIds, floorIds;
    AcDbObjectIdArray objIds;
    // Record i belongs to room i (records beyond the rooms are dropped).
    std::vector<QnDe::QNRoomInfo> records;
};

// The rooms (type 701) among `kept` and their records.
KeptRooms GatherKeptRooms(const std::vector<CCalEntity*>& kept);
// The handle of the room a finish component (type 7xx) bounds: the first
// record naming one of its objects as a wall face, or its own object as the
// ceiling or floor face of a component; empty for another type or none.
std::string FinishRoomHandle(const KeptRooms& rooms, CCalEntity* entity);
// Whether a run over `types` calculates the rooms (type 701): only such a
// run rewrites the Room rows, so only it may delete a floor's earlier ones.
bool RunCalculatesRooms(const std::vector<unsigned>& types);
// Deletes the rows of the set, each once, the last first so that the
// numbers of the others stay (two items of one line name its row twice).
void DeleteRows(CSQLDataSet* set, std::vector<int> rows);

}  // namespace quantcore
