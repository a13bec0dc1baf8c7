#pragma once
// The project 3D display: the drawn components shown as 3D solids, for the
// current floor (chosen types), a region (selected components) or the whole
// building (chosen floors and types gathered into "AllFloor.Dwg"). The
// model-view form builds each component's calculation entity and lets its
// model view make the solids; the editor form hands the components to the
// custom entities' own 3D display. Each display answers 1 when it was made
// and 0 when it was stopped, cancelled or failed.
#include <vector>

class CCalEntity;
class CWaitbox_Control;
struct SComIndi;

class CProjectShowModelView {
public:
    CProjectShowModelView() = default;
    virtual ~CProjectShowModelView() = default;
    CProjectShowModelView(const CProjectShowModelView&) = delete;
    CProjectShowModelView& operator=(const CProjectShowModelView&) = delete;

    int ShowCurFloorByModelView();
    int ShowCurFloorByEditor();
    int ShowAreaByModelView();
    int ShowAreaByEditor();
    // The chosen floors in "AllFloor.Dwg". A floor whose drawing is missing
    // or unreadable is passed over with an error line naming it (message
    // window and error list), the others are shown; 0 then, as for a cancel,
    // a stop or full memory.
    int ShowAllFloor();

    // Builds and initialises the entities of one floor's records into
    // `entities`; 0 when the user asked to stop (polled every 10 records
    // when a progress window is given). `unused` is not read.
    int InitShowModel(CWaitbox_Control* progress, int floorId, std::vector<SComIndi>& records,
                      std::vector<CCalEntity*>& entities, std::vector<CCalEntity*>& unused);
    // Generates the entity's solids; 0 only for a null entity.
    int ShowCalEntity(CCalEntity* entity);
    // Adds the display solids of every stored entity to the named drawing;
    // `count` receives the number the drawing took. 0 when the drawing is
    // not open or refused a solid.
    int AddFloorSolidsToDwg(int floorId, const char* dwgPath, int& count);
};

// The one display controller, created on first use; the plug-in's unload
// deletes it (ReleaseProjectShowModelView).
CProjectShowModelView* GetProjectShowModelView();
void ReleaseProjectShowModelView();
