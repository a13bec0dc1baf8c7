// Room records from the rooms' related finish faces.
#include "../../ShapeKinds/tests/ShapeFixture.h"
#include "Finishes/QnRoomInfo.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

using shapetest::ShapeTest;

// One room relates to eight entities of mixed kinds, another to none; a wall face stands in for an
// id that is no room.
TEST_F(ShapeTest, RoomRecordsListTheFacesOfEachRoomInOrder)
{
    // A face entity with a component id (-1: none).
    auto face = [this](auto* ent, int comId) {
        ent->addVertexAt(0, AcGePoint2d(0, 0));
        if (comId != -1) ent->SetComId(comId);
        return Append(ent);
    };
    const AcDbObjectId wall12 = face(new QnAcDbWallDerocate(), 12);
    const AcDbObjectId wallNone = face(new QnAcDbWallDerocate(), -1);
    const AcDbObjectId column15 = face(new QnAcDbPoleDerocate(), 15);
    const AcDbObjectId floor20 = face(new QnAcDbFloor(), 20);
    const AcDbObjectId floor21 = face(new QnAcDbFloor(), 21);
    const AcDbObjectId ceiling0 = face(new QnAcDbCeiling(), 0);
    const AcDbObjectId roof = face(new QnAcDbRoof(), 30);
    // Erased below: its id stays in the room's list but no longer opens.
    const AcDbObjectId gone = face(new QnAcDbWallDerocate(), 13);
    {
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, gone, AcDb::kForWrite), Acad::eOk);
        obj->erase();
        obj->close();
    }
    auto* room = new QnAcDbRoom();
    room->addVertexAt(0, AcGePoint2d(0, 0));
    // The wall faces 12, none and 15 lie between other kinds, so the record must keep their order
    // while it drops the roof and the erased face. Floor 20 comes before 21 and wins.
    room->SetRelativeValue({roof, wall12, gone, floor20, wallNone, ceiling0, floor21, column15}, 1);
    const AcDbObjectId roomId = Append(room);
    auto* bare = new QnAcDbRoom();
    bare->addVertexAt(0, AcGePoint2d(0, 0));
    const AcDbObjectId bareId = Append(bare);

    std::vector<QnDe::QNRoomInfo> records(3);  // emptied first
    // The wall face makes the answer 0, yet its record still takes the middle place.
    EXPECT_EQ(QnDe::GetRoomInfoByRoomId({bareId, wall12, roomId}, records), 0);
    ASSERT_EQ(records.size(), 3u);

    EXPECT_TRUE(records[0].isValide);
    EXPECT_EQ(records[0].m_RoomId, bareId);
    EXPECT_TRUE(records[0].m_arrWallFaceId.empty());
    EXPECT_TRUE(records[0].m_FloorFaceId.isNull());
    EXPECT_EQ(records[0].m_nFloorFaceComId, -1);
    EXPECT_TRUE(records[0].m_CeilingId.isNull());

    EXPECT_FALSE(records[1].isValide);  // a face is no room
    EXPECT_EQ(records[1].m_RoomId, wall12);

    const QnDe::QNRoomInfo& r = records[2];
    EXPECT_TRUE(r.isValide);
    EXPECT_EQ(r.m_RoomId, roomId);
    EXPECT_EQ(r.m_arrWallFaceId, (AcDbObjectIdArray{wall12, wallNone, column15}));
    // The -1 holds its place, so index 1 of both lists means the same face.
    EXPECT_EQ(r.m_arrWallFaceComId, (std::vector<int>{12, -1, 15}));
    EXPECT_EQ(r.m_FloorFaceId, floor20);
    EXPECT_EQ(r.m_nFloorFaceComId, 20);
    EXPECT_EQ(r.m_CeilingId, ceiling0);
    // Component id 0 is a real one, unlike the -1 of a room without a ceiling.
    EXPECT_EQ(r.m_nCeilingComId, 0);

    // The same vector is reused, so the three earlier records must be gone.
    EXPECT_EQ(QnDe::GetRoomInfoByRoomId({roomId}, records), 1);
    EXPECT_EQ(records.size(), 1u);
}

}  // namespace
