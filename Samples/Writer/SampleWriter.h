#pragma once
// Writes sample and fixture projects: floors, layers, the section catalogue,
// components with their parameters and bill lines, rule rows, and floor
// drawings of component entities. Table rows are written in the caller's
// transaction; a failed write throws std::runtime_error naming what failed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "ProjectDb/ProjectDb.h"

class AcDbDatabase;
class AcDbEntity;

namespace samplewriter {

// Throws std::runtime_error(what) unless ok.
void Check(bool ok, const std::string& what);

// --- floors and layers ---

struct Floor {
    int id;
    std::string name;
    std::string height;  // text: the floor height may be a formula
    double ground;       // floor ground elevation
    std::string drawing;
};
void WriteFloors(const std::vector<Floor>& floors);

struct Layer {
    int type;
    std::string name;
    std::string list;
    int colour;  // 0x00RRGGBB
    std::string layer3d;
    int floor = CSLComponentManager::NoFloor;
};
void WriteLayers(const std::vector<Layer>& layers);

// --- section catalogue ---

// A straight edge from the point (x, y) of a section, as formula texts.
CQNVectorEntityInfo_Bian Edge(const char* x, const char* y);

struct Shape {
    int vectorId;
    std::string name;
    std::string sizes[5];  // length, width, height, name X, name Y
    std::vector<CQNVectorEntityInfo_Bian> section;
};
void WriteCatalogue(const std::vector<Shape>& shapes);

// The rectangle column section 20101 (B x H centred on the insertion point).
Shape RectColumnShape();
// The rectangle beam section 10101 (B x H hanging below the top line).
Shape RectBeamShape();
// The rectangle opening sections W x H from the sill: 60101 (doors) and
// 60201 (windows).
Shape RectDoorShape();
Shape RectWindowShape();

// --- components ---

struct Parm {
    int type;  // parmtype
    std::string name;
    std::string display;
    std::string value;
};

struct ShapeParm {
    std::string name;
    std::string display;
    std::string value;
};

// A bill or quota line. `quantity` holds the rule overrides
// ("parmid\value;..."), `sections` the attachment sizes ("name\value;...").
struct Line {
    int rowType;
    std::string name;
    std::string subname;
    std::string item;
    std::string code;
    std::string title;
    std::string unit;
    std::string formula;
    std::string quantity;
    int rationRow;
    std::string sections = {};
};

struct Component {
    int type;
    std::string name;
    int floor;
    std::string remark;
    std::vector<Parm> parms;
    int vectorId;
    std::vector<ShapeParm> shape;
    std::vector<Line> lines;
};

// A heading, a bill line in m3 and a quota line in 10m3 of item 01. `rules`
// is the lines' rule choice ("parmid\\value;..."), empty for an item whose
// rules are defaults of the installation.
std::vector<Line> ConcreteLines(const char* subname, const char* code, const char* title, const char* quota,
                                const char* quotaTitle, const char* rules = "");

// Creates the components in order; their ids, in the same order.
std::vector<int> WriteComponents(const std::vector<Component>& components);

// --- rows of any table ---
// A row as (field, value text) pairs; fields not named stay unset.
using Cells = std::vector<std::pair<std::string, std::string>>;
// Appends the rows to the table of the accessor.
void WriteRows(const CAccessProject_Table& table, const std::vector<Cells>& rows, const std::string& what);

// --- rule rows ---

// A row of the project's calculation rules, written to the rule table and
// to its physical-quantity twin.
struct RuleRow {
    int id;
    std::string parmid;
    std::string name;
    std::string defvalue;
    std::string listdata;
    std::string initype;
    std::string desc;
};
void WriteRules(const std::vector<RuleRow>& rules);
// The default rules' rows of concrete walls (302) and frame columns (201):
// measured by volume, in m3 or 10m3, with their deductions (parameters
// holding rule numbers n, which the run makes 3000 + n).
std::vector<RuleRow> WallAndColumnRules();

struct SizeRow {
    int id;
    std::string comtype;
    std::string name;
    std::string value;
    std::string inputmode;
};
void WriteSizes(const std::vector<SizeRow>& sizes);

// --- drawings ---

// The four corners of the rectangle (x0, y0)-(x1, y1), anticlockwise.
std::vector<AcGePoint2d> Rect(double x0, double y0, double x1, double y1);

// One floor drawing: entities are appended to model space as they are made;
// a failed step makes Save fail.
class Drawing {
public:
    Drawing();
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Appends and closes the entity; deletes it when it cannot be appended.
    bool Append(AcDbEntity* ent);
    // Walls and strip footings: a centre line with its band, centred.
    template <class T>
    void CentreLine(int comId, const char* name, AcGePoint3d from, AcGePoint3d to, double width)
    {
        auto* e = new T();
        Note(e->SetCenterLine(from, to, 0.0, width, width / 2) == 1 && e->SetComId(comId) == 1 &&
             e->SetComName(name) == 1);
        Append(e);
    }
    // Beams, slabs, doors and windows: an outline, not yet appended.
    template <class T>
    T* Outlined(int comId, const char* name, const std::vector<AcGePoint2d>& outline)
    {
        auto* e = new T();
        Note(e->SetOutline(outline, std::vector<double>(outline.size(), 0.0), true) == 1 && e->SetComId(comId) == 1 &&
             e->SetComName(name) == 1);
        return e;
    }
    // Columns and floor finishes: a closed polyline.
    template <class T>
    void Polyline(int comId, const char* name, const std::vector<AcGePoint2d>& points)
    {
        auto* e = new T();
        ClosePolyline(*e, points);
        Note(e->SetComId(comId) == 1 && e->SetGjName(name) == 1);
        Append(e);
    }
    // The handle text the next appended entity takes (a component that
    // names another's drawing object by its handle).
    std::string NextHandle() const;
    // Records a failed step.
    void Note(bool ok) { m_ok = m_ok && ok; }
    bool Save(const std::string& path);

private:
    template <class P>
    static void ClosePolyline(P& pl, const std::vector<AcGePoint2d>& points)
    {
        for (unsigned i = 0; i < points.size(); ++i) pl.addVertexAt(i, points[i]);
        pl.setClosed(true);
    }

    std::unique_ptr<AcDbDatabase> m_db;
    bool m_ok = true;
};

// --- a whole project ---

// Writes the project database of `folder` (which must hold none yet) in one
// transaction with `write`, then the drawings with `draw`. 1, or 0 with
// `error` set and no database kept.
int MakeProject(const std::string& folder, const std::function<void()>& write,
                const std::function<bool(std::string& error)>& draw, std::string& error);

}  // namespace samplewriter
