/*
 * Turns in-memory descriptions of floors, layers, sections, components and rules into project
 * tables, and builds floor drawings of entities. The table writers fill empty data sets in memory,
 * save them, and turn a failed save into an exception through Check. They open no transaction
 * themselves: MakeProject supplies one around its write callback, then catches what they throw and
 * returns it as error text with 0. Drawing works differently, gathering failures in one flag that
 * Save reads at the end, so a drawing routine need not test each step.
 */
#include "SampleWriter.h"

#include <filesystem>
#include <stdexcept>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"

namespace samplewriter {

// Callers pass a short noun phrase, since MakeProject puts "cannot write " in front of it: a
// failed Check with "the floors" reaches the user as "cannot write the floors".
void Check(bool ok, const std::string& what)
{
    if (!ok) throw std::runtime_error(what);
}

void WriteFloors(const std::vector<Floor>& floors)
{
    CAccessProject_FloorTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    using F = CProject_FloorTable::CFieldInfo;
    // The sort number follows the vector, starting at 1 and independent of f.id: floors given with
    // ids 7, 3 get sortid 1, 2. Reordering the caller's list therefore reorders the floors.
    int order = 1;
    for (const Floor& f : floors) {
        const int row = set->InsertRow(0);
        set->SetAsInteger(F::id, row, f.id);
        set->SetAsString(F::lcmc, row, f.name);
        set->SetAsString(F::cg, row, f.height);
        set->SetAsFloat(F::ldmbg, row, f.ground);
        set->SetAsString(F::dwgname, row, f.drawing);
        set->SetAsInteger(F::sortid, row, order++);
    }
    Check(table.SaveDataSet(set.get()) == 1, "the floors");
}

void WriteRows(const CAccessProject_Table& table, const std::vector<Cells>& rows, const std::string& what)
{
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    Check(set != nullptr, what);
    for (const Cells& cells : rows) {
        const int row = set->InsertRow(0);
        // Field names come from the caller as plain text here, not from a CFieldInfo constant, so
        // each cell is checked and the message names the field: a rejected "cg" under "the floors"
        // gives "the floors: cg". Every value goes in as text, numbers included.
        for (const auto& [field, value] : cells) Check(set->SetAsString(field, row, value) == 1, what + ": " + field);
    }
    Check(table.SaveDataSet(set.get()) == 1, what);
}

void WriteLayers(const std::vector<Layer>& layers)
{
    CAccessProject_LayerInfoTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    using F = CProject_LayerInfoTable::CFieldInfo;
    for (const Layer& l : layers) {
        const int row = set->InsertRow(0);
        set->SetAsInteger(F::comtype, row, l.type);
        set->SetAsInteger(F::floorid, row, l.floor);
        set->SetAsString(F::layername, row, l.name);
        set->SetAsString(F::layerlist, row, l.list);
        set->SetAsInteger(F::showcolor, row, l.colour);
        set->SetAsString(F::linetype, row, "Continuous");
        set->SetAsString(F::layer3d, row, l.layer3d);
    }
    Check(table.SaveDataSet(set.get()) == 1, "the layers");
}

CQNVectorEntityInfo_Bian Edge(const char* x, const char* y)
{
    return CQNVectorEntityInfo_Bian(CQNVectorEntityInfo_Bian::Line, CQNVectorEntityInfo_Pt(x, y, "0"));
}

// Each edge gives only its start point; the next edge's start is its end, and the last one runs
// back to the first. With B = 400 and H = 600 the corners are (-200,-300), (200,-300), (200,300)
// and (-200,300).
Shape RectColumnShape()
{
    return {20101, "矩形柱", {"B", "H", "0", "B", "H"},
            {Edge("-B/2", "-H/2"), Edge("B/2", "-H/2"), Edge("B/2", "H/2"), Edge("-B/2", "H/2")}};
}

// Same winding as the column, but y runs from -H to 0, so the insertion point lies on the middle
// of the top side. With B = 300 and H = 600 the section spans x -150 to 150 and y -600 to 0.
Shape RectBeamShape()
{
    return {10101, "矩形梁", {"B", "H", "0", "B", "H"},
            {Edge("-B/2", "-H"), Edge("B/2", "-H"), Edge("B/2", "0"), Edge("-B/2", "0")}};
}

namespace {

// Doors and windows differ only in id and name. The origin is the lower left corner, not the
// centre, so W = 900 and H = 2100 give x 0 to 900 and y 0 to 2100.
Shape RectOpeningShape(int id, const char* name)
{
    return {id, name, {"W", "H", "0", "W", "H"}, {Edge("0", "0"), Edge("W", "0"), Edge("W", "H"), Edge("0", "H")}};
}

}  // namespace

Shape RectDoorShape() { return RectOpeningShape(60101, "矩形门洞"); }

Shape RectWindowShape() { return RectOpeningShape(60201, "矩形窗洞"); }

// The initialisers are positional, so they must follow the member order of Line. Row type 3 is the
// heading, 2 the bill line and 4 the quota line; the rules text lands in quantity of the last two,
// and only the quota line has rationRow 1. The sections member is left to its empty default.
std::vector<Line> ConcreteLines(const char* subname, const char* code, const char* title, const char* quota,
                                const char* quotaTitle, const char* rules)
{
    return {{3, "", subname, "", "", "", "", "", "", 0},
            {2, "01", subname, "体积", code, title, "m3", "A", rules, 0},
            {4, "01", subname, "体积", quota, quotaTitle, "10m3", "A", rules, 1}};
}

void WriteCatalogue(const std::vector<Shape>& shapes)
{
    CAccessProject_VectorGraphTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    using F = CSysVectorGraphTable::CFieldInfo;
    for (const Shape& s : shapes) {
        CQNVectorEntityInfo info;
        info.SetSizeItems(s.sizes[0].c_str(), s.sizes[1].c_str(), s.sizes[2].c_str(), s.sizes[3].c_str(),
                          s.sizes[4].c_str(), "");
        // The body is set up completely before AddSimEnt, because the move leaves this pointer
        // empty.
        auto body = std::make_unique<CQNVectorEntityInfo_JM>(s.section);
        body->SetGD("0");
        body->SetDTBL("1");
        body->SetEntRelation(1);
        info.AddSimEnt(std::move(body));
        unsigned char* bytes = nullptr;
        int length = 0;
        Check(info.WriteToBuffer(bytes, length) == 1, "shape " + s.name);
        const int row = set->InsertRow(0);
        set->SetAsInteger(F::VectorIndex, row, s.vectorId);
        set->SetAsString(F::name, row, s.name);
        set->SetBlob(F::VectorInfo, row, bytes, length);
        // WriteToBuffer hands out a new buffer for each shape, so it is given back through the
        // class's own FreeBuffer on each pass, and only after SetBlob has used it.
        CQNVectorEntityInfo::FreeBuffer(bytes);
    }
    Check(table.SaveDataSet(set.get()) == 1, "the section catalogue");
}

// Each component is created through the registry first, because its new id links the parameter,
// shape and line rows. Those rows are gathered over all components and saved once per table at the
// end. A throw midway leaves earlier components already created, so the caller must discard the
// whole transaction.
std::vector<int> WriteComponents(const std::vector<Component>& components)
{
    CSLComponentManager* registry = CSLComponentManager::Instance();
    CAccessProject_ComParmsTable parmTable;
    CAccessProject_VectorParmsTable shapeTable;
    CAccessProject_QDDETable lineTable;
    CAccessProject_ComponentsTable comTable;
    std::unique_ptr<CSQLDataSet> parms(parmTable.GetEmptyDataSet());
    std::unique_ptr<CSQLDataSet> shapes(shapeTable.GetEmptyDataSet());
    std::unique_ptr<CSQLDataSet> lines(lineTable.GetEmptyDataSet());
    using P = CSysComParamsSetTable::CFieldInfo;
    using V = CProject_VectorParmsTable::CFieldInfo;
    using L = CProject_QDDE_Table::CFieldInfo;
    std::vector<int> ids;
    for (const Component& c : components) {
        int id = 0;
        Check(registry->CreateComponent(c.type, c.name.c_str(), c.floor, id) == 1, registry->GetLastErrorMsg());
        ids.push_back(id);
        if (!c.remark.empty()) {
            // The component's row already exists once it is created, so the remark is added by
            // fetching that row by id, changing it and saving it at once. The fetched row is
            // addressed as 1.
            std::unique_ptr<CSQLDataSet> row(comTable.GetRowOfID(id));
            row->SetAsString(CProject_ComponentsTable::CFieldInfo::bz, 1, c.remark);
            Check(comTable.SaveDataSet(row.get()) == 1, "a remark");
        }
        for (const Parm& p : c.parms) {
            const int row = parms->InsertRow(0);
            parms->SetAsInteger(P::comid, row, id);
            parms->SetAsString(P::parmname, row, p.name);
            parms->SetAsString(P::parmdisname, row, p.display);
            parms->SetAsString(P::parmvalue, row, p.value);
            parms->SetAsInteger(P::parmtype, row, p.type);
            parms->SetAsString(P::parmlist, row, "");
            parms->SetAsString(P::InvalidMsg, row, "");
        }
        for (const ShapeParm& s : c.shape) {
            const int row = shapes->InsertRow(0);
            shapes->SetAsInteger(V::comid, row, id);
            shapes->SetAsInteger(V::vectorid, row, c.vectorId);
            shapes->SetAsString(V::parmmode, row, "TextParm");
            shapes->SetAsString(V::parmname, row, s.name);
            shapes->SetAsString(V::parmdisname, row, s.display);
            shapes->SetAsString(V::parmvalue, row, s.value);
            shapes->SetAsString(V::parmlist, row, "");
        }
        for (const Line& l : c.lines) {
            const int row = lines->InsertRow(0);
            lines->SetAsInteger(L::comid, row, id);
            lines->SetAsInteger(L::RowType, row, l.rowType);
            lines->SetAsString(L::name, row, l.name);
            lines->SetAsString(L::subname, row, l.subname);
            lines->SetAsString(L::calitemname, row, l.item);
            lines->SetAsString(L::DEID, row, l.code);
            lines->SetAsString(L::DECode, row, l.code);
            lines->SetAsString(L::DEName, row, l.title);
            lines->SetAsString(L::Unit, row, l.unit);
            lines->SetAsString(L::Formulas, row, l.formula);
            lines->SetAsString(L::Quantity, row, l.quantity);
            lines->SetAsString(L::Sections, row, l.sections);
            // Only bill lines (row type 2) get a node id, taken from their row number in this data
            // set: a bill line in row 5 gets "5", while headings and quota lines get an empty
            // text. The number counts rows of this call's set and is not a component id.
            lines->SetAsString(L::NodeID, row, l.rowType == 2 ? std::to_string(row) : "");
            lines->SetAsInteger(L::RationRow, row, l.rationRow);
            lines->SetAsString(L::ItemCharacter, row, "");
            lines->SetAsString(L::EditMode, row, "0");
        }
    }
    Check(parmTable.SaveDataSet(parms.get()) == 1, "the parameters");
    Check(shapeTable.SaveDataSet(shapes.get()) == 1, "the shape parameters");
    Check(lineTable.SaveDataSet(lines.get()) == 1, "the bill and quota lines");
    return ids;
}

namespace {

// Puts a rule row into a rule table; the calculation rules and their
// physical-quantity twin share these columns. The new row.
template <class Set>
int PutRule(Set& set, const RuleRow& r)
{
    // The column names are read from the Set type itself, so any type used here must declare all
    // of these members.
    const int row = set.InsertRow(0);
    set.SetAsInteger(Set::id, row, r.id);
    set.SetAsString(Set::ParmID, row, r.parmid);
    set.SetAsString(Set::ParmName, row, r.name);
    // Value stays empty; the rule's preset goes into DefValue alone.
    set.SetAsString(Set::Value, row, "");
    set.SetAsString(Set::DefValue, row, r.defvalue);
    set.SetAsString(Set::ListData, row, r.listdata);
    set.SetAsString(Set::IniType, row, r.initype);
    set.SetAsString(Set::Desc, row, r.desc);
    return row;
}

}  // namespace

// Both sets are filled in the same pass, so the two tables hold the same rules in the same order.
// Nothing is saved until both are complete.
void WriteRules(const std::vector<RuleRow>& rules)
{
    std::unique_ptr<CQDDE_JSGZ_Com> jsgz(CQDDE_JSGZ_Com::GetDataSet());
    std::unique_ptr<CDE_SWL_Com> swl(CDE_SWL_Com::GetDataSet());
    for (const RuleRow& r : rules) {
        PutRule(*jsgz, r);
        const int srow = PutRule(*swl, r);
        // The level of a rule is told by the length of its parmid: five characters mark an item,
        // so "30201" gets "1", while the group "302" and the parameter "3020101" get an empty
        // text. New rules must keep these lengths.
        swl->SetAsString(CDE_SWL_Com::Output, srow, r.parmid.size() == 5 ? "1" : "");
    }
    CAccessProject_TableOf<CQDDE_JSGZ_Com> jsgzTable;
    CAccessProject_TableOf<CDE_SWL_Com> swlTable;
    Check(jsgzTable.SaveDataSet(jsgz.get()) == 1, "the calculation rules");
    Check(swlTable.SaveDataSet(swl.get()) == 1, "the physical-quantity rules");
}

// The tree is carried by parmid prefixes: "302" holds "30201", which holds "3020101" and
// "3020103". The id column is a separate numbering that can look alike: id 30201 is the row of
// parmid "302", while parmid "30201" has id 30202. The doubled backslash in the unit lists is a
// C++ escape for a single one.
std::vector<RuleRow> WallAndColumnRules()
{
    return {
        {30201, "302", "混凝土墙", "", "", "", ""},
        {30202, "30201", "体积", "", "", "m3", "墙体积"},
        {30203, "3020101", "计算单位", "", "m3", "m3\\10m3", "可选单位"},
        {30204, "3020103", "扣减规则", "1", "1,2,10,37", "", "扣同类墙、梁、柱、门窗洞口"},
        {20101, "201", "框架柱", "", "", "", ""},
        {20102, "20101", "体积", "", "", "m3", "柱体积"},
        {20103, "2010101", "计算单位", "", "m3", "m3\\10m3", "可选单位"},
        {20104, "2010103", "扣减规则", "2", "1,2", "", "扣梁"},
    };
}

void WriteSizes(const std::vector<SizeRow>& sizes)
{
    std::unique_ptr<CQDDE_FJCC_Com> fjcc(CQDDE_FJCC_Com::GetDataSet());
    for (const SizeRow& s : sizes) {
        const int row = fjcc->InsertRow(0);
        fjcc->SetAsInteger(CQDDE_FJCC_Com::id, row, s.id);
        fjcc->SetAsString(CQDDE_FJCC_Com::ComType, row, s.comtype);
        fjcc->SetAsString(CQDDE_FJCC_Com::ParmDisplayName, row, s.name);
        fjcc->SetAsString(CQDDE_FJCC_Com::ParmValue, row, s.value);
        fjcc->SetAsString(CQDDE_FJCC_Com::ListData, row, "");
        fjcc->SetAsString(CQDDE_FJCC_Com::InputMode, row, s.inputmode);
        fjcc->SetAsString(CQDDE_FJCC_Com::CheckReg, row, "($shishu$)");
    }
    CAccessProject_TableOf<CQDDE_FJCC_Com> fjccTable;
    Check(fjccTable.SaveDataSet(fjcc.get()) == 1, "the attachment sizes");
}

// The order is anticlockwise only when x1 > x0 and y1 > y0; swapping one pair turns it clockwise.
// The first corner is not repeated at the end, because Outlined and Polyline close the shape
// themselves.
std::vector<AcGePoint2d> Rect(double x0, double y0, double x1, double y1)
{
    return {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
}

// The host's working database is a plain pointer to the one owned here. Keep one Drawing alive at
// a time, since the destructor resets it to null and not to the database set before.
Drawing::Drawing() : m_db(std::make_unique<AcDbDatabase>())
{
    acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
}

// The body runs before the members are destroyed, so the host lets go of the pointer before m_db
// deletes the database.
Drawing::~Drawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

// Read this just before the Append it is meant for; any object added to the database in between
// takes the handle.
std::string Drawing::NextHandle() const { return m_db->handseed().text(); }

// Takes over the entity in every case, so the caller must not use or delete it afterwards. The
// result covers the drawing so far, not just this entity: after an earlier failure it is false
// even when this one was appended.
bool Drawing::Append(AcDbEntity* ent)
{
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, m_db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete ent;
        return m_ok = false;
    }
    AcDbObjectId id;
    const bool ok = space->appendAcDbEntity(id, ent) == Acad::eOk;
    // Once appended, the entity belongs to the database and is only closed; deleting it is right
    // only when the append was refused.
    space->close();
    if (ok)
        ent->close();
    else
        delete ent;
    return m_ok = m_ok && ok;
}

// After any failed step the && stops before saveAs, so no incomplete drawing is written.
bool Drawing::Save(const std::string& path) { return m_ok && m_db->saveAs(path.c_str()) == Acad::eOk; }

int MakeProject(const std::string& folder, const std::function<void()>& write,
                const std::function<bool(std::string& error)>& draw, std::string& error)
{
    // The folder name is taken as UTF-8, whatever the platform's narrow encoding is.
    const std::filesystem::path dir = std::filesystem::u8path(folder);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // This returns before anything is opened, so an existing project is never reached by the
    // removal at the end.
    if (std::filesystem::exists(dir / CConnectManager::ProjectFileName)) {
        error = folder + " already holds a project";
        return 0;
    }
    CConnectManager* connections = CConnectManager::Instance();
    if (!connections->OpenProject(dir.string())) {
        error = connections->GetLastError();
        return 0;
    }
    int ok = 1;
    try {
        // The transaction lives inside the try block, so it is destroyed before the managers are
        // released, on success and on a throw alike.
        CProjectConnectTransaction transaction;
        Check(transaction.IsActive() == 1, "no transaction");
        write();
        Check(transaction.Commit() == 1, "the commit");
        // Drawing starts only after the commit, so a failure here can no longer be undone by the
        // transaction; the database file is deleted instead. The text set by draw is thrown so
        // that it gets the same "cannot write " prefix.
        if (!draw(error)) throw std::runtime_error(error);
    } catch (const std::exception& e) {
        error = std::string("cannot write ") + e.what();
        ok = 0;
    }
    // The releases come before the removal because Windows normally refuses to delete a file that
    // is still open.
    CSLComponentManager::Release();
    CConnectManager::Release();
    // Only the database file is removed; the folder and any drawings already saved stay. Passing
    // ec keeps a failed removal from throwing over the error being reported.
    if (!ok) std::filesystem::remove(dir / CConnectManager::ProjectFileName, ec);
    return ok;
}

}  // namespace samplewriter
