// The floor drawings of the sample House: each floor's components, drawn as
// the entity classes of their types, with their ids, where the plan puts them.
#include "ProjectFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ShapeKinds/ShapeKinds.h"

namespace {

class HouseDrawingsTest : public ProjectTest {
protected:
    void SetUp() override { QnShapeKindsRegisterClasses(); }

    // Reads a floor drawing of the build's House; its model-space ids.
    std::vector<AcDbObjectId> Read(const char* file)
    {
        const auto path = std::filesystem::path(QN_HOUSE_DB).parent_path() / std::filesystem::u8path(file);
        drawing = std::make_unique<AcDbDatabase>(false, true);
        EXPECT_EQ(drawing->readDwgFile(path.string().c_str()), Acad::eOk) << file << ": " << acdbLastDrawingError();
        std::vector<AcDbObjectId> ids;
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, drawing->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
            ids = space->entityIds();
            space->close();
        }
        return ids;
    }

    // The foundation floor's component of the name and type (0 for none).
    static int ComId(const char* name, int type)
    {
        int id = 0;
        CAccessProject_ComponentsTable().FindComponent_ComName(name, type, id, 0);
        return id;
    }

    std::unique_ptr<AcDbDatabase> drawing;
};

// An open entity for the scope.
template <class T>
struct Reading {
    explicit Reading(AcDbObjectId id) { EXPECT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk); }
    ~Reading()
    {
        if (p) p->close();
    }
    T* p = nullptr;
};

}  // namespace

TEST_F(HouseDrawingsTest, EachFloorHoldsItsComponents)
{
    OpenHouse();
    using Ent = std::pair<std::string, int>;  // class, component id, in drawing order
    struct Floor {
        const char* file;
        int floor;
        std::vector<Ent> entities;
    };
    const Ent column1{"QnAcDbPole", 104}, beam1{"CQnDbLiang", 105};
    const Ent column2{"QnAcDbPole", 111}, beam2{"CQnDbLiang", 112};
    const Floor floors[] = {
        {"基础层.dwg", 0, {{"CQnDbTiaoJi", 109}, {"CQnDbTiaoJi", 109}, {"CQnDbTiaoJi", 109}, {"CQnDbTiaoJi", 109},
                          {"CQnDbLiang", 125},
                          // --- footing, pile and raft ---
                          {"QnAcDbPole", ComId("DJ-1", 503)}, {"QnAcDbPole", ComId("ZH-1", 506)},
                          {"CQnDbMTJC", ComId("MJ-1", 507)},
                          // --- end of footing, pile and raft ---
                          // --- pit PK-1 ---
                          {"CQnDbPitOfWell", 133}}},
                          // --- end of pit PK-1 ---
        {"1层.dwg", 1, {{"CQnDbWall", 102}, {"CQnDbWall", 102}, {"CQnDbWall", 103}, {"CQnDbWall", 103},
                        column1, column1, column1, column1, beam1, beam1, {"CQnDbBan", 106},
                        {"CQnDbDoor", 107}, {"CQnDbWindow", 108}, {"QnAcDbFloor", 110},
                        {"CQnDbBan", 115}, {"CQnDbSS", 116}, {"CQnDbStep", 117},
                        {"QnAcDbWallDerocate", 118}, {"CQnDbPC", 119},
                        {"QnAcDbCeiling", 120}, {"QnAcDbBwc", 121},
                        {"CQnDbPSG", 140}, {"CQnDbOuterCom", 141},
                        {"CQnDbBuildArea", 150}}},
        {"2层.dwg", 2, {column2, column2, column2, column2, beam2, beam2, {"CQnDbBan", 113}, {"QnAcDbRoof", 122}}},
    };
    for (const Floor& f : floors) {
        SCOPED_TRACE(f.file);
        std::vector<Ent> found;
        for (AcDbObjectId id : Read(f.file)) {
            Reading<AcDbEntity> e(id);
            ASSERT_NE(e.p, nullptr);
            const QnComEntity* com = QnComEntity::Of(e.p);
            ASSERT_NE(com, nullptr) << e.p->isA()->name();
            const int comId = com->ComIdValue();
            found.emplace_back(e.p->isA()->name(), comId);
            // The project's component: on this floor, of a type the class carries, same name.
            EXPECT_EQ(Registry()->GetFloorId(comId), f.floor) << comId;
            EXPECT_EQ(com->ComData().name, Registry()->GetComName(comId)) << comId;
            int type = 0, count = 0;
            EXPECT_EQ(com->GetComtype(type), 1);
            EXPECT_EQ(type, Registry()->GetComType(comId));
            // A stair run has no entity class of its own: it is drawn as a slab.
            const int* types = com->ClassComTypes(count);
            if (type != 408) {
                EXPECT_NE(std::find(types, types + count, type), types + count) << comId;
            }
        }
        EXPECT_EQ(found, f.entities);
    }
}

// The ground floor where the README's plan puts it: walls and footing as
// centre lines on the axes, openings inside their walls, the finish inside
// the wall faces.
TEST_F(HouseDrawingsTest, GroundFloorGeometry)
{
    const std::vector<AcDbObjectId> ids = Read("1层.dwg");
    ASSERT_EQ(ids.size(), 24u);
    struct Wall {
        double x0, y0, x1, y1, width;
    };
    const Wall walls[] = {{0, 0, 6000, 0, 200}, {6000, 0, 6000, 4000, 200}, {6000, 4000, 0, 4000, 240}, {0, 4000, 0, 0, 240}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Reading<CQnDbWall> w(ids[i]);
        ASSERT_NE(w.p, nullptr);
        EXPECT_EQ(w.p->GetStartPoint(), AcGePoint3d(walls[i].x0, walls[i].y0, 0));
        EXPECT_EQ(w.p->GetEndPoint(), AcGePoint3d(walls[i].x1, walls[i].y1, 0));
        EXPECT_DOUBLE_EQ(w.p->GetWidth(), walls[i].width);
        EXPECT_DOUBLE_EQ(w.p->GetLeftWidth(), walls[i].width / 2);
    }
    struct Box {
        std::size_t index;
        double x0, y0, x1, y1;
    };
    const Box boxes[] = {
        {4, -200, -200, 200, 200},      // first column, on the south-west crossing
        {8, 200, -125, 5800, 125},      // south beam between the column faces
        {10, 0, 0, 6000, 4000},         // slab, axis to axis
        {11, 1000, -100, 1900, 100},    // door in the south wall
        {12, 3000, 3880, 4500, 4120},   // window in the north wall
        {13, 120, 100, 5900, 3880},     // floor finish inside the wall faces
        {14, 4500, 700, 5700, 3040},    // stair run, 1200 wide, 2340 long
        {16, 900, -1100, 2000, -100},   // step outside the door, 1100 x 1000
        {17, 200, 100, 5800, 100},      // wall face on the south wall's room side
        {18, 5900, 1250, 6100, 2750},   // bay window in the east wall
        {19, 120, 100, 5900, 3880},     // ceiling over the room
        {20, 200, -100, 5800, -100},    // insulation on the south wall's outer face
        {21, 0, -2000, 6000, -2000},    // drain 2000 south of the south axis
        {22, 1500, 4120, 4500, 5320},   // balcony against the north wall
        {23, -120, -100, 6100, 4120},   // building area over the walls' outer faces
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.index);
        Reading<AcDbEntity> e(ids[b.index]);
        ASSERT_NE(e.p, nullptr);
        AcDbExtents ext;
        ASSERT_EQ(e.p->getGeomExtents(ext), Acad::eOk);
        EXPECT_NEAR(ext.minPoint().x, b.x0, 1e-9);
        EXPECT_NEAR(ext.minPoint().y, b.y0, 1e-9);
        EXPECT_NEAR(ext.maxPoint().x, b.x1, 1e-9);
        EXPECT_NEAR(ext.maxPoint().y, b.y1, 1e-9);
    }
    for (std::size_t opening : {11u, 12u, 18u}) {
        Reading<CQnDbDWH> o(ids[opening]);
        ASSERT_NE(o.p, nullptr);
        EXPECT_EQ(o.p->GetHostEnt(), 1);
    }
}

// The drawings kept with the sources are those the build makes.
TEST_F(HouseDrawingsTest, KeptDrawingsAreCurrent)
{
    const auto built = std::filesystem::path(QN_HOUSE_DB).parent_path();
    for (const char* file : {"基础层.dwg", "1层.dwg", "2层.dwg"}) {
        SCOPED_TRACE(file);
        const std::string made = qntest::ReadFile(built / std::filesystem::u8path(file));
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(qntest::ReadFile(std::filesystem::path(QN_HOUSE_KEPT) / std::filesystem::u8path(file)) == made)
            << "regenerate Samples/House (see its README)";
    }
}
