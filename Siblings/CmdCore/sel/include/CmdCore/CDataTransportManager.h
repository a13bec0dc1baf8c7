#pragma once
// The command core's router of component properties and its whole-drawing
// selections.
//
// Property transport: each module (a family of components) registers one
// transporter; GetComProp hands a request to the transporter of the module
// asked for. Automatic selections (CSelect) list the components of their
// module; SelectAllGj merges their records with one record per component
// that the registered operation objects of the drawing find.
//
// Registered transporters and selections are not owned: their module keeps
// them. One whose class description has gone (its module was unloaded) is
// dropped and never called.
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbObjectId.h"

class CGjSelInfo;
class CSelect;
class CTransportProp;
struct CRuntimeClass;

// Names of the values in the property bags of SelectAll.
class CMD_PARAM {
public:
    static const std::string PARAM_COMID;    // component id, as text
    static const std::string PARAM_COMTYPE;  // component type, as text
    // What the wall selection commands publish into their context.
    class Qiang {
    public:
        static const std::string PARAM_COMID;  // component id, as text ("%d")
        static const std::string WIDTH;        // the component's width (double)
    };
};

// Built-in property transport. A module without a registered transporter
// (modules 0-4 and 6-8) reads the component entities of the drawing itself:
// an entity whose component type the module knows (kBuiltInTransportTypes)
// gets every key of the module in kBuiltInTransportKeys, taken from what the
// entity holds and from the component's parameters that the parameter loader
// put in the bag before ("dingbg", "dibg", "ldgd"; a floor, ceiling or roof
// finish without "dingbg" has its top in "jdbg"); a slab, and a floor,
// ceiling or roof finish, also gets the hosted slab openings of the drawing
// whose centre lies inside it ("BDNUM", "BDPOLY<i>", outlines as drawn),
// and a door or window the section its view is cut with
// (a hosted one through its straight host wall: "DWHTYPE" 0, "QH", "VCTJM",
// "PTBASE", "PTBEGIN", "PTEND", "BULGE", "n_nIsXQiang", "vctDir"; a hosted
// bay window (604) its base "PTBASE" on the wall face right of the wall's
// direction, that face's normal "DIRECTION", the wall's thickness "QH1" and
// the hole "PLYPCHOLE" its run cuts through the wall; a hosted corner bay
// (605) its two host walls' corner "PTBASE", angle "PCANGLE", thicknesses
// "QH1" and "QH2", runs "DK1" and "DK2", wall 1's normal "DIRECTION" and the
// hole "PLYPCHOLE" through both; any other upright from its outline:
// "DWHTYPE" 1, "POLYEDGE", "PTBASE" and the line it follows "POLYCENT"). The band
// keys (width and edge lines) are written only for an entity drawn as a
// centre line with its band, the stair keys only for stairs and stair runs
// (types 403 and 408). Any other
// object gives 0 with the bag untouched. A
// transporter registered for the module replaces the built-in one.
//
// Beams (module 0). A beam's "path" is its centre line, a polyline at the
// top elevation of its start: for a beam drawn as a band (a closed outline
// of four vertices whose end edges are straight) the line from the middle of
// one end edge to the middle of the other, running along the longer sides
// in the direction of the side that starts at vertex 0 (or 1, when the
// sides from vertex 1 are the longer ones), with that side's bulge (an arc
// band's sides are concentric, so they share the centre line's sweep); for
// a beam drawn as
// an open polyline that polyline itself. Any other outline stays the path as
// drawn and gets no section. "startpoint" and "endpoint" are the path's ends
// at the tops, "Bulge" the bulge of its first segment; a foundation beam
// (types 104, 107 and 113) with a section stands on its path instead: the
// path, "startpoint" and "endpoint" lie at the tops less "JMHeight", the
// section above them. The section is the component's catalogue shape evaluated with
// its shape parameters, drawn in its own x-y plane with y up (a beam's
// section hangs below its top line, y from -H to 0): "JMPath" is that
// outline placed at "startpoint" in the plane across the path, its x axis
// along Z x "JMDir" (to the left of the path) and its y axis up; "JMDir"
// and "JMDirEnd" are the path's plan directions at its start and end (an
// arc's tangents), "JMLeftPoint" and "JMRightPoint" the plan points of the
// section's largest and smallest x at the start, "JMWidth" and "JMHeight"
// the section's extents along x and y, "MostHighBG" the higher top and
// "MostLowBG" the lower top less "JMHeight". A beam without a catalogue
// section, or whose path has no length at an end, gets none of these.
enum class TransportSource : int {
    Outline,        // polyline: the plan outline (band, ring or drawn line)
    Path,           // polyline: the centre line of a line component (a
                    // trimmable's start-end segment), else the outline
    StartPoint,     // 3D point: first point of the path, z the top at the start
    EndPoint,       // 3D point: last point of the path, z the top at the end
    StartBulge,     // double: bulge of the path's first segment
    TopStart,       // double: top elevation (at the start of a line): the
                    // entity's own, or the component's "dingbg" parameter
                    // already in the bag when the entity keeps none
    TopEnd,         // double: the same at the end of a line
    Bottom,         // double: the component's "dibg" parameter in the bag, else 0
    Sill,           // double: the opening's "ldgd" parameter (height above the floor), else 0
    PlanePoint1,    // 3D points: the elevation plane of an area component
    PlanePoint2,    //   (its own three points; others: the first outline
    PlanePoint3,    //   vertices at the top elevation)
    OutlinePoints,  // array of 3D points: the outline's vertices in plan (z 0)
    OutlineBulges,  // array of doubles: one bulge per outline vertex
    InsertPoint,    // 3D point: centre of the outline's extents at the top
    Area,           // double: area enclosed by the outline
    Direction,      // 3D vector: unit plan direction of the path's first segment
    Vertical,       // 3D vector (0, 0, 1)
    Slanted,        // integer: the slanted flag of a wall or column, else 0
    OwnTop,         // integer: 1 when the entity keeps its own top elevations
    SlabKind,       // integer: 1 for an own sloped elevation plane, else 0 (flat)
    WidthText,      // text: a band's total width ("200"); kept when the
                    // component's parameters already put one in the bag
    LeftEdge,       // polyline: a band's left edge, start to end (walls)
    RightEdge,      // polyline: a band's right edge, start to end
    BeginEdge,      // polyline: a band's end edge at the start, left to right
    EndEdge,        // polyline: a band's end edge at the end, left to right
    StairBase,      // 3D point: a stair's base point, its outline's first
                    // vertex at the outline's elevation (stairs and runs)
    StairAngle,     // double: a stair's rotation, the plan direction of its
                    // outline's first edge (radians)
    // A beam's section (see "Beams" above); written only when the
    // component's section can be placed.
    Section,        // polyline: the section outline placed at the start
    SectionDir,     // 3D vector: unit plan direction of the path at its start
    SectionDirEnd,  // 3D vector: unit plan direction of the path at its end
    SectionLeft,    // 2D point: the section's width end left of the path
    SectionRight,   // 2D point: the section's width end right of the path
    SectionWidth,   // double: the section's width (its extents across)
    SectionHeight,  // double: the section's height (its extents upright)
    HighestTop,     // double: the higher of the two top elevations
    LowestBottom,   // double: the lower top less the section's height
    ShapeId,        // text: the component's shape number; kept when the
                    // component's parameters already put one in the bag
    BottomLevels,   // array of doubles: the bottom elevation ("dibg", else
                    // 0) at every vertex of the path; a solid step or ramp
                    // (816, 817) has one for its whole path
    // A window-sill board drawn as its plan band from its path: the band's
    // first edge (vertex 0 to 1, with its bulge) is the path.
    FirstEdge,      // polyline: the outline's first edge, open
    FirstEdgeStart, // 3D vector: unit plan direction of that edge at its start
    FirstEdgeEnd,   // 3D vector: unit plan direction of that edge at its end
    // Strip footings: the path's direction at its end, and flags the
    // component's parameters may set (kept when they put one in the bag).
    PathEndDir,     // 3D vector: unit plan direction of the path at its end
                    // (the tangent of an arc)
    PathStartDir,   // 3D vector: unit plan direction of the path at its start
                    // (the tangent of an arc, not its chord)
    FlagOrZero,     // integer: the bag's own value, else 0
    // A floor, ceiling or roof finish: the points of its elevation plane
    // over its outline (vertices and arcs) where the plane is highest and
    // lowest; a flat finish has both at its elevation.
    HighestPoint,   // 3D point
    LowestPoint,    // 3D point
    // Entrance steps and ramps (806, 807) drawn as their plan outline from
    // their base point: the first edge runs along the flight's width from
    // the base point on the top line, the flight lies to its right, where
    // it is approached from.
    StepBase,       // 3D point: the outline's first vertex at the bottom
    StepDirection,  // 3D vector: unit plan normal to the right of the first
                    // edge (the side the flight is approached from)
    OwnFloor,       // integer 1: the component stands on the floor drawn
                    // (a drawing holds no component reaching in from another)
};

struct TransportKey {
    int module;
    const char* key;
    TransportSource source;
};

// The keys each module's built-in transporter writes. Later kinds add rows.
inline constexpr TransportKey kBuiltInTransportKeys[] = {
    // 0 beams
    {0, "POLY", TransportSource::Outline},
    {0, "path", TransportSource::Path},
    {0, "startpoint", TransportSource::StartPoint},
    {0, "endpoint", TransportSource::EndPoint},
    {0, "Bulge", TransportSource::StartBulge},
    {0, "d_dDingbg", TransportSource::TopStart},
    {0, "ISHOST", TransportSource::OwnFloor},
    {0, "JMPath", TransportSource::Section},
    {0, "JMDir", TransportSource::SectionDir},
    {0, "JMDirEnd", TransportSource::SectionDirEnd},
    {0, "JMLeftPoint", TransportSource::SectionLeft},
    {0, "JMRightPoint", TransportSource::SectionRight},
    {0, "JMWidth", TransportSource::SectionWidth},
    {0, "JMHeight", TransportSource::SectionHeight},
    {0, "MostHighBG", TransportSource::HighestTop},
    {0, "MostLowBG", TransportSource::LowestBottom},
    {0, "VectorID", TransportSource::ShapeId},
    // 1 columns and point-placed components
    {1, "POLY", TransportSource::Outline},
    {1, "Pt_InsertPt", TransportSource::InsertPoint},
    {1, "PtArr_PtArrOfJm", TransportSource::OutlinePoints},
    {1, "dArr_dBugleArrOfJm", TransportSource::OutlineBulges},
    {1, "d_dArea", TransportSource::Area},
    {1, "d_dDingbg", TransportSource::TopStart},
    {1, "d_dDibg", TransportSource::Bottom},
    {1, "n_nIsXZhu", TransportSource::Slanted},
    {1, "vctDir", TransportSource::Vertical},
    // 2 walls and wall-drawn components
    {2, "POLY", TransportSource::Outline},
    {2, "Poly", TransportSource::Outline},
    {2, "Pt_StartPtOfZx", TransportSource::StartPoint},
    {2, "Pt_EndPtOfZx", TransportSource::EndPoint},
    {2, "d_ZxBugle", TransportSource::StartBulge},
    {2, "d_BgOfStartPt", TransportSource::TopStart},
    {2, "d_BgOfEndPt", TransportSource::TopEnd},
    {2, "d_dStartDibg", TransportSource::Bottom},
    {2, "d_dEndDibg", TransportSource::Bottom},
    {2, "n_nIsXQiang", TransportSource::Slanted},
    {2, "vctDir", TransportSource::Vertical},
    {2, "Width", TransportSource::WidthText},
    {2, "LeftBxOfWall", TransportSource::LeftEdge},
    {2, "RightBxOfWall", TransportSource::RightEdge},
    {2, "BeginBxOfWall", TransportSource::BeginEdge},
    {2, "EndBxOfWall", TransportSource::EndEdge},
    // strip foundations (501, 502) read their path and its direction
    {2, "Pl_Path", TransportSource::Path},
    {2, "v_startDir", TransportSource::PathStartDir},
    {2, "v_endDir", TransportSource::PathEndDir},
    {2, "n_nPxSet", TransportSource::FlagOrZero},
    {2, "n_TJMode", TransportSource::FlagOrZero},
    // 3 slabs and other area components
    {3, "POLY", TransportSource::Outline},
    {3, "JMPOLY", TransportSource::Outline},
    {3, "v_JMDir", TransportSource::Vertical},
    {3, "TOPBG", TransportSource::TopStart},
    {3, "BANTYPE", TransportSource::SlabKind},
    {3, "PTBASE1", TransportSource::PlanePoint1},
    {3, "PTBASE2", TransportSource::PlanePoint2},
    {3, "PTBASE3", TransportSource::PlanePoint3},
    {3, "Pt_Plane1", TransportSource::PlanePoint1},
    {3, "Pt_Plane2", TransportSource::PlanePoint2},
    {3, "Pt_Plane3", TransportSource::PlanePoint3},
    {3, "BASEPT", TransportSource::StairBase},
    {3, "rotateAngle", TransportSource::StairAngle},
    // 4 doors and windows
    {4, "POLY", TransportSource::Outline},
    {4, "Pt_InsertPt", TransportSource::InsertPoint},
    {4, "ISHOST", TransportSource::OwnFloor},
    {4, "BOTTOMBG", TransportSource::Sill},
    // window-sill boards: the path, the elevation (the component's "dibg")
    // and the path's directions at its ends
    {4, "PATH", TransportSource::FirstEdge},
    {4, "CTDBG", TransportSource::Bottom},
    {4, "BEGINDIRC", TransportSource::FirstEdgeStart},
    {4, "ENDDIRC", TransportSource::FirstEdgeEnd},
    // 6 wall and column finishes
    {6, "POLY", TransportSource::Outline},
    {6, "Pt_startPt", TransportSource::StartPoint},
    {6, "Pt_endPt", TransportSource::EndPoint},
    {6, "d_dBugle", TransportSource::StartBulge},
    {6, "d_dStartDingbg", TransportSource::TopStart},
    {6, "d_dEndDingbg", TransportSource::TopEnd},
    {6, "b_bUseDingbgDataFromEnt", TransportSource::OwnTop},
    // 7 floor, ceiling and roof finishes
    {7, "POLY", TransportSource::Outline},
    {7, "Pl_Pl", TransportSource::Outline},
    {7, "d_dBgForNoXie", TransportSource::TopStart},
    {7, "Pt_Pt1", TransportSource::PlanePoint1},
    {7, "Pt_Pt2", TransportSource::PlanePoint2},
    {7, "Pt_Pt3", TransportSource::PlanePoint3},
    {7, "b_Type", TransportSource::SlabKind},
    {7, "Pt_TopMost", TransportSource::HighestPoint},
    {7, "Pt_BotMost", TransportSource::LowestPoint},
    // 8 sporadic components
    {8, "POLY", TransportSource::Path},
    {8, "PTBASE", TransportSource::StartPoint},
    {8, "TOPGB", TransportSource::TopStart},
    {8, "VECT", TransportSource::PathStartDir},
    {8, "VECTOR", TransportSource::PathStartDir},
    {8, "DiBGARR", TransportSource::BottomLevels},
    {8, "AREA", TransportSource::Area},
    // balconies, awnings, steps and ramps stand on their bottom elevation
    {8, "BBG", TransportSource::Bottom},
    {8, "BASEPT", TransportSource::StepBase},
    {8, "DIRC", TransportSource::StepDirection},
};

// The component types each built-in transporter knows (inclusive ranges).
// A pit drawn as an area (510) is the slab module's; a sump well drawn as a
// line (511) is the sporadic module's.
struct TransportTypes {
    int module;
    int first;
    int last;
};
inline constexpr TransportTypes kBuiltInTransportTypes[] = {
    {0, 101, 113}, {1, 201, 205}, {1, 503, 506}, {1, 508, 509}, {1, 512, 512},
    {2, 301, 316}, {2, 501, 502}, {3, 401, 408}, {3, 507, 507}, {3, 510, 510},
    {4, 601, 608}, {6, 704, 705}, {6, 707, 707}, {6, 712, 712}, {7, 701, 702},
    {7, 710, 711}, {8, 511, 511}, {8, 801, 817}, {8, 901, 904},
};

class CDataTransportManager {
public:
    // Transport modules by the components they serve.
    enum MODULE : int {
        MODULE_BEAM = 0,
        MODULE_POLE = 1,            // columns and point-placed components
        MODULE_WALLCOM = 2,         // walls and wall-drawn components
        MODULE_AREA = 3,            // slabs and other area components
        MODULE_DOOR = 4,            // doors and windows
        MODULE_SIDE_FINISH = 6,     // wall and column finishes
        MODULE_FLAT_FINISH = 7,     // floor, ceiling and roof finishes
        MODULE_SPORADIC = 8,        // sporadic components
        MODULE_WALL = 10,           // the wall module's own transporter
    };

    // The class name of the wall module's automatic selection, created by
    // name for each whole-drawing selection when its module is loaded.
    static const std::string AUTO_SEL_WALL;

    static CDataTransportManager* Instance();
    static void Release();

    // Registers the module's transporter, replacing an earlier one: 1; 0
    // for a null transporter.
    int RegisterTreeProps(int module, CTransportProp* prop);
    // 1 when `prop` was the module's transporter and is removed.
    int UnRegisterTreeProps(int module, CTransportProp* prop);
    // 1 with the module's transporter, else 0 (`prop` untouched).
    int GetTreeProps(int module, CTransportProp*& prop);
    // The module's transporter fills the bag: its result. Without a
    // registered one, the module's built-in transporter (see above); 0 with
    // the bag untouched for a module that has neither. Module 2 without a
    // transporter of its own asks the wall module's (10) after its built-in
    // one: its keys replace same-named ones, and the result is 1 when
    // either knows the object. A CPropException of a transporter passes to
    // the caller; any other exception gives 0 from that transporter.
    int GetComProp(int module, const AcDbObjectId& id, CPropVariants& props);
    // The module's built-in transporter alone: 1 with the module's keys
    // added; 0 with the bag untouched when the module has none or does not
    // know the object.
    static int BuiltInComProp(int module, const AcDbObjectId& id, CPropVariants& props);

    // Automatic selections: registered objects, in registration order, then
    // one object of each registered class name, made for the call.
    int RegisterSelect(CSelect* select);    // 0 for null or one already there
    int UnRegisterSelect(CSelect* select);  // 1 when it was registered
    int RegisterSelectClass(const std::string& className);  // 0 when empty or there

    // Appends one new record (owned by the caller) per component of the
    // working drawing: a plain record for each entity that a registered
    // operation object accepts as a main object with a component id, in the
    // order of the operation types; a record of an automatic selection
    // (asked with `flags`) takes the place of the plain records of the
    // objects it covers (its own object, or its children's). Records lack-
    // ing a type get ProjectDb's type of their component id. 1; 0 with
    // nothing appended when there is no working drawing or an automatic
    // selection fails.
    int SelectAllGj(std::vector<CGjSelInfo*>& records, int flags);
    // Appends the object ids of the working drawing's components (a merged
    // record by its children) and, at the same positions, their property
    // bags: the record's properties with PARAM_COMID and PARAM_COMTYPE as
    // texts. 1; 0 as SelectAllGj.
    int SelectAll(AcDbObjectIdArray& ids, std::vector<CPropVariants>& props);

    CDataTransportManager(const CDataTransportManager&) = delete;
    CDataTransportManager& operator=(const CDataTransportManager&) = delete;

private:
    CDataTransportManager();
    ~CDataTransportManager() = default;

    // A registered object with the class description it had when it came.
    template <class T>
    struct Entry {
        T* object = nullptr;
        const CRuntimeClass* cls = nullptr;
        std::string name;
        bool Alive() const;
    };
    template <class T>
    static Entry<T> MakeEntry(T* object);

    int CollectAutoRecords(std::vector<CGjSelInfo*>& records, int flags);

    std::vector<std::pair<int, Entry<CTransportProp>>> m_props;
    std::vector<Entry<CSelect>> m_selects;
    std::vector<std::string> m_selectClasses;

    static CDataTransportManager* s_instance;
};
