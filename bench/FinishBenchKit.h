// What the finish benches share: timing, rule descriptions of their own, box
// outlines by drawing object and box solids.
#pragma once

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjOp.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidMaker/EntityFactory.h"

namespace finishbench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

inline CEntityFactory* F() { return CEntityFactory::Instance(); }

using Box = std::array<double, 4>;  // x0, y0, x1, y1

// Points the rule descriptions at a home of the bench's own, whose [KouJ]
// section is the given text.
inline void UseOwnRules(const std::string& homeName, const std::string& kouJ)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / homeName;
    std::filesystem::create_directories(home / "计算默认规则");
    std::ofstream(home / "计算默认规则" / "RuleDesc.ini") << "[KouJ]\r\n" << kouJ;
    setenv("QN_HOME", home.c_str(), 1);
    CRuleDesc_Manager::Release();
}

// The plan outlines of the bench's components: boxes by drawing object, for
// the component types given.
class BoxOutlines : public CGjOp {
public:
    explicit BoxOutlines(std::set<int> types) : m_types(std::move(types)) {}
    int GetComId(const AcDbObjectId&, int&) override { return 0; }
    int SetComId(const AcDbObjectId&, int) override { return 1; }
    int CheckId(const AcDbObjectId& id) override { return boxes.count(id) ? 1 : 0; }
    int CheckComType(int type) override { return m_types.count(type) ? 1 : 0; }
    int GetFilter(resbuf*& filter) override
    {
        filter = nullptr;
        return 0;
    }
    int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override
    {
        const auto it = boxes.find(id);
        if (it == boxes.end()) return 0;
        const Box& b = it->second;
        points = {{b[0], b[1], 0}, {b[2], b[1], 0}, {b[2], b[3], 0}, {b[0], b[3], 0}};
        bulges.assign(4, 0.0);
        return 1;
    }
    std::map<AcDbObjectId, Box> boxes;

private:
    std::set<int> m_types;
};

inline AcDbPolyline* Rect(const Box& b)
{
    auto* p = new AcDbPolyline();
    p->addVertexAt(0, AcGePoint2d(b[0], b[1]));
    p->addVertexAt(1, AcGePoint2d(b[2], b[1]));
    p->addVertexAt(2, AcGePoint2d(b[2], b[3]));
    p->addVertexAt(3, AcGePoint2d(b[0], b[3]));
    p->setClosed(true);
    return p;
}

inline AcDbEntity* Block(const Box& b, double z0, double z1)
{
    return F()->createBox(AcGePoint3d(b[0], b[1], z0), b[2] - b[0], b[3] - b[1], z1 - z0);
}

}  // namespace finishbench
