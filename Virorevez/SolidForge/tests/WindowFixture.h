#pragma once
// The window builder tests' tools: window components with shape parameter
// rows, and the parts a builder returned, measured and freed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "ProjectDb/CSLComponentManager.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/WindowData.h"
#include "SolidMaker/EntityFactory.h"
#include "ValuesFixture.h"

// The window builders' private members, for the window tests.
template <>
struct CCreate3DEntityTestAccess<4> {
    static std::vector<AcDbEntity*> JXPC(AcGePoint3d p, AcGeVector3d v, const CWindowData& d)
    {
        return CCreate3DEntity::CreateJXPC(p, v, d);
    }
    static std::vector<AcDbEntity*> TXPC(AcGePoint3d p, AcGeVector3d v, const CWindowData& d)
    {
        return CCreate3DEntity::CreateTXPC(p, v, d);
    }
    static std::vector<AcDbEntity*> LHC(AcGePoint3d p, AcGeVector3d v, const CWindowData& d)
    {
        return CCreate3DEntity::CreateLHC(p, v, d);
    }
    static std::vector<AcDbEntity*> LHC_Top(AcGePoint3d p, AcGeVector3d v, const CWindowData& d)
    {
        return CCreate3DEntity::CreateLHC_Top(p, v, d);
    }
};

namespace wintest {

using Access = CCreate3DEntityTestAccess<4>;

inline const AcGePoint3d kOrigin(0, 0, 0);

using Rows = std::vector<std::pair<std::string, std::string>>;

// One returned solid: its volume, its extents and its colour.
struct Part {
    double volume = 0;
    AcGePoint3d lo, hi;
    int colour = 0;
};

// Measures and frees every solid of the result.
inline std::vector<Part> Measured(std::vector<AcDbEntity*> solids)
{
    std::vector<Part> parts;
    for (AcDbEntity* solid : solids) {
        Part p;
        double area = 0;
        CEntityFactory::Instance()->getMassProp(solid, p.volume, area);
        AcDbExtents ext;
        CEntityFactory::Instance()->GetExtents(solid, ext);
        p.lo = ext.minPoint();
        p.hi = ext.maxPoint();
        p.colour = solid->colorIndex();
        parts.push_back(p);
        delete solid;
    }
    return parts;
}

inline std::vector<int> Colours(const std::vector<Part>& parts)
{
    std::vector<int> colours;
    for (const Part& p : parts) colours.push_back(p.colour);
    return colours;
}

inline void ExpectBox(const Part& p, AcGePoint3d lo, AcGePoint3d hi, const char* what)
{
    const double tol = 0.01;
    EXPECT_NEAR(p.lo.x, lo.x, tol) << what;
    EXPECT_NEAR(p.lo.y, lo.y, tol) << what;
    EXPECT_NEAR(p.lo.z, lo.z, tol) << what;
    EXPECT_NEAR(p.hi.x, hi.x, tol) << what;
    EXPECT_NEAR(p.hi.y, hi.y, tol) << what;
    EXPECT_NEAR(p.hi.z, hi.z, tol) << what;
}

class WindowTest : public sfvalues::ValuesTest {
protected:
    // A window component of the type with the shape parameter rows and the
    // shape id.
    int Component(int comType, const Rows& rows, int vectorId) { return ShapeComponent(comType, rows, vectorId); }
};

}  // namespace wintest
