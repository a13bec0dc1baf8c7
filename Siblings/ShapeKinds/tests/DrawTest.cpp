// What a component entity draws: its outline in the entity's colour, then
// its name in the text colour.
#include <vector>

#include "Host/AcGiWorldDraw.h"
#include "ShapeFixture.h"

using namespace shapetest;

namespace {

struct Recorded {
  int color;
  std::string what;  // "polyline:<points>" or the text
};

class Recorder : public AcGiWorldDraw, AcGiWorldGeometry, AcGiSubEntityTraits {
 public:
  AcGiWorldGeometry& geometry() const override { return const_cast<Recorder&>(*this); }
  AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<Recorder&>(*this); }
  void setColor(Adesk::UInt16 c) override { m_color = c; }
  Adesk::UInt16 color() const override { return m_color; }
  Adesk::Boolean polyline(Adesk::UInt32 n, const AcGePoint3d*, const AcGeVector3d*, Adesk::LongPtr) const override {
    items.push_back({m_color, "polyline:" + std::to_string(n)});
    return Adesk::kTrue;
  }
  Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double, double, double,
                      const ACHAR* msg) const override {
    items.push_back({m_color, msg});
    return Adesk::kTrue;
  }
  mutable std::vector<Recorded> items;

 private:
  Adesk::UInt16 m_color = 0;
};

}  // namespace

TEST_F(ShapeTest, DrawsOutlineAndNameInTextColour) {
  auto* room = new QnAcDbRoom();
  room->addVertexAt(0, AcGePoint2d(0, 0));
  room->addVertexAt(1, AcGePoint2d(3000, 0));
  room->addVertexAt(2, AcGePoint2d(3000, 2000));
  room->addVertexAt(3, AcGePoint2d(0, 2000));
  room->setColorIndex(3);
  room->SetGjName("客厅");
  room->SetTextColor(160);
  Recorder r;
  EXPECT_TRUE(room->worldDraw(&r));
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[0].color, 3);
  EXPECT_EQ(r.items[0].what, "polyline:5");  // closed: back to the start
  EXPECT_EQ(r.items[1].color, 160);
  EXPECT_EQ(r.items[1].what, "客厅");
  delete room;

  // Without an outline nothing is drawn and the host draws it as it can.
  CQnDbDoor door;
  Recorder none;
  EXPECT_FALSE(door.worldDraw(&none));
  EXPECT_TRUE(none.items.empty());
}
