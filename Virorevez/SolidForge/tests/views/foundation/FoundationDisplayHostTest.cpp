// The foundation floor's 3D display through the host program: the strip's
// body is handed to the drawing on the strip's 3D layer, the raft's with its
// pit cut out, the footing's and the piles' bodies, and no companion solid
// comes with them.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FoundationFloor.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbSymbolTable.h"
#include "SolidMaker/EntityFactory.h"

namespace foundationdisplay_test {

namespace fs = std::filesystem;

struct Shown {
    std::string layer;
    double volume = 0;
    AcDbExtents ext;
};

// The 3D solids of the saved drawing: entities on a "QN_3D..." layer.
std::vector<Shown> ShownSolids(const fs::path& drawing)
{
    std::vector<Shown> out;
    AcDbDatabase db(false, true);
    EXPECT_EQ(db.readDwgFile(drawing.string().c_str()), Acad::eOk) << drawing;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    const std::vector<AcDbObjectId> ids = space->entityIds();
    space->close();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        const std::string layer = ent->layer();
        if (layer.rfind("QN_3D", 0) == 0) {
            std::unique_ptr<AcDbEntity> copy(static_cast<AcDbEntity*>(ent->clone()));
            Shown s;
            s.layer = layer;
            double area = 0;
            CEntityFactory::Instance()->getMassProp(copy.get(), s.volume, area);
            CEntityFactory::Instance()->GetExtents(copy.get(), s.ext);
            out.push_back(s);
        }
        ent->close();
    }
    return out;
}

TEST(FoundationDisplayHostTest, StripAndRaftBodiesAreShownWithoutCompanions)
{
    calrun::Project project = sffloor::FoundationFloor();
    project.layers = {{501, "条形基础", "条形基础|条基边线|条基名称|条基中心线", 0xFF00FF, "QN_3D_基础"}};
    std::vector<int> ids;
    const fs::path folder = calrun::Make("foundationdisplay", project, ids);
    const fs::path out = folder / "shown.dwg";
    const qntest::RunResult r = calrun::RunScript(folder, "ZEV_BCSWXS\nSAVEAS\n" + out.string() + "\n");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;

    const std::vector<Shown> solids = ShownSolids(out);
    std::vector<Shown> strips;
    for (const Shown& s : solids)
        if (s.layer == "QN_3D_基础") strips.push_back(s);
    // TJ1: 600 x 400 over 10 m along y -6000, from its bottom at -1500.
    ASSERT_EQ(strips.size(), 1u) << r.out;
    EXPECT_NEAR(strips[0].volume, 2.4e9, 10);
    EXPECT_NEAR(strips[0].ext.minPoint().x, 0, 1e-6);
    EXPECT_NEAR(strips[0].ext.maxPoint().x, 10000, 1e-6);
    EXPECT_NEAR(strips[0].ext.minPoint().y, -6300, 1e-6);
    EXPECT_NEAR(strips[0].ext.maxPoint().y, -5700, 1e-6);
    EXPECT_NEAR(strips[0].ext.minPoint().z, -1500, 1e-6);
    EXPECT_NEAR(strips[0].ext.maxPoint().z, -1100, 1e-6);
    // Besides the strip: the raft MJ1 (6000 x 8000, 500 thick under -1000)
    // with the pit PK1's body cut out, 2.4e10 - 1000 x 1000 x 500 = 2.35e10;
    // the footing DJ1 (1000 x 1000 x 500) and the piles P1 and P2 (400 x 400
    // x 12000). The pit itself is not shown.
    int rafts = 0, footings = 0, piles = 0;
    for (const Shown& s : solids) {
        if (s.layer == "QN_3D_基础") continue;
        if (std::fabs(s.volume - (2.4e10 - 5e8)) < 100) {
            ++rafts;
            EXPECT_NEAR(s.ext.minPoint().x, 30000, 1e-6);
            EXPECT_NEAR(s.ext.maxPoint().y, 8000, 1e-6);
            EXPECT_NEAR(s.ext.minPoint().z, -1500, 1e-6);
            EXPECT_NEAR(s.ext.maxPoint().z, -1000, 1e-6);
        } else if (std::fabs(s.volume - 5e8) < 10) {
            ++footings;
        } else if (std::fabs(s.volume - 1.92e9) < 10) {
            ++piles;
        } else {
            ADD_FAILURE() << "an unexpected solid of " << s.volume << " on " << s.layer;
        }
    }
    EXPECT_EQ(rafts, 1) << r.out;
    EXPECT_EQ(footings, 1);
    EXPECT_EQ(piles, 2);
}

}  // namespace foundationdisplay_test
