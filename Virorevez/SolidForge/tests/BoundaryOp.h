#pragma once
// An operation object that gives each of its drawing objects a plan outline
// set by the test, registered for the fixture's lifetime, with a fresh
// drawing (see ViewsFixture.h) to hold the objects.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "../../QuantCore/tests/ViewsFixture.h"
#include "Host/AcDbLine.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "PolylineFixture.h"

namespace sftest {

class BoundaryOp : public CGjOp {
public:
    int GetComId(const AcDbObjectId&, int&) override { return 0; }
    int SetComId(const AcDbObjectId&, int) override { return 1; }
    int CheckId(const AcDbObjectId& id) override { return outlines.count(id) ? 1 : 0; }
    int CheckComType(int type) override { return types.count(type) ? 1 : 0; }
    int GetFilter(resbuf*& filter) override
    {
        filter = nullptr;
        return 0;
    }
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override
    {
        auto it = outlines.find(id);
        if (it == outlines.end()) return 0;
        points.clear();
        bulges.clear();
        for (const Vertex& v : it->second) {
            points.emplace_back(v.x, v.y, 0.0);
            bulges.push_back(v.bulge);
        }
        return 1;
    }

    std::map<AcDbObjectId, std::vector<Vertex>> outlines;
    std::set<int> types;
};

class BoundaryTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &op), 1);
    }
    void TearDown() override
    {
        CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpSlab, &op);
        ViewsTest::TearDown();
    }

    // A drawing object whose component outline is the closed polygon.
    AcDbObjectId Component(const std::vector<Vertex>& outline)
    {
        const AcDbObjectId id = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
        op.outlines[id] = outline;
        return id;
    }

    BoundaryOp op;
};

}  // namespace sftest
