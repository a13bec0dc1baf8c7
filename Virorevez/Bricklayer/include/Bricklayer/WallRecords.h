#pragma once
// The two records of a wall (or strip footing) on its drawing objects.
//
// Centre-line record "ZxOfWallOfGjModel", on the line or arc that is the
// wall's centre line; items (16-bit tag, value), written in this order:
//   -1 component id (int16; only when > 0)    1 left edge line (type 1)
//    0 right edge line (type 2)                2 closing line at the end (type 3)
//    3 closing line at the start (type 4)      4 name text
//    5, 6 own top at start, end (real)         7 top follows component (int16, 1)
//    8 own width (real)                        9 use-own-width flag (int16, 0)
//   10 strip-footing offset side (int16, 0)   13, 14 own bottom at start, end
//   12 bottom follows component (int16, 1)    15 marking flag (int16, 0)
// Ids are stored as handles and only when usable (valid, not erased).
// Tag 11, a single bottom elevation of old drawings, is read as both
// bottoms (13 and 14 are then not read) and never written.
//
// Association record "AssOfWallOfGjModel" on edge lines, closing lines
// and name texts: 0 the owning centre line (handle), 1 the outer flag of an
// edge line (int16).
//
// Component ids are 16-bit: an id outside -32768..32767 is refused by the
// writers with a message (nothing is written). Colour 160 on a name text
// marks a wall with an own top or bottom elevation.
//
// Results: 1 success, 0 failure. A writer answers 0 when the record was
// refused by the drawing (an entity open elsewhere, say).
#include <string>

#include "Host/AcDbObjectId.h"

class AcDbCurve;

class CZxData {
 public:
  CZxData() = default;
  ~CZxData();
  CZxData(const CZxData&) = delete;
  CZxData& operator=(const CZxData&) = delete;

  // Fills the image from the entity's record (absent items keep the
  // image's values); 0 only for an id that is not valid.
  int GetDataFrom(const AcDbObjectId& id);
  // Writes the image as a fresh record, colours the name text and gives the
  // centre line its component's appearance.
  int SetDataTo(const AcDbObjectId& id);
  // Removes the centre-line record from the entity.
  static int RemoveFrom(const AcDbObjectId& id);
  // Keeps a copy of the curve and reads the component id and elevations
  // (tags -1, 5, 6, 7, 11 or 13 and 14, 12, 15); 1 when tag -1 is there.
  int CopyDataFrom(const AcDbObjectId& id);
  // Sets tag -1 of the entity's record to this image's component id.
  int PasteDataTo(const AcDbObjectId& id);
  // Gives the pieces of the copied curve the component id and its
  // elevations mapped onto each piece; 0 when a piece was refused.
  int PasteBgTo(const AcDbObjectIdArray& pieces);

  static int SetComIdTo(const AcDbObjectId& id, int comId);
  static int SetCurComIdTo(const AcDbObjectId& id);
  // Own top (`top` 1) or bottom elevations: that elevation follows the
  // component no longer, the name text gets colour 160.
  static int SetOwnBg(const AcDbObjectId& id, int top, double start, double end);
  // Own bottom elevations.
  static int SetDiBg(const AcDbObjectId& id, double start, double end);
  // The bottom elevations that hold: the component's (wall "dibg", strip
  // footing "jdbg") or the own ones.
  static int GetDiBg(const AcDbObjectId& id, double& start, double& end, int& follow);
  static int SetOwnWidth(const AcDbObjectId& id, double width);
  // Placeholder: changes nothing and answers 0.
  static int SetBgFollowCom(const AcDbObjectId& id, int dibgFollow, int dingbgFollow);

  int SetComId(int comId);
  int GetComId(int& comId) const;
  int SetWidth(double width);
  int GetWidth(double& width) const;
  int SetUseOwnWidth(int flag);
  int GetUseOwnWidth() const { return m_nUseOwnWidth; }
  int SetStartDingBg(double v);
  int GetStartDingBg(double& v) const;
  int SetEndDingBg(double v);
  int GetEndDingBg(double& v) const;
  int SetDingBgFollow(int flag);
  int GetDingBgFollow(int& flag) const;
  int IsDingBgFollow() const { return m_nDingBgFollow; }
  int SetDiBgValue(double start, double end);
  int GetDiBgValue(double& start, double& end) const;
  int SetDiBgFollow(int flag);
  int IsDiBgFollow() const { return m_nDiBgFollow; }
  int SetTjPianX(int flag);
  int GetTjPianX() const { return m_nTjPianX; }
  int SetMarkFlag(int flag);
  int GetMarkFlag() const { return m_nMark; }

  // Line ids by type (1 left edge, 2 right edge, 3 end closing line, 4
  // start closing line): the setters store and answer whether the id is
  // valid; the getters give the id and answer the same.
  int SetBxId1(const AcDbObjectId& id);
  int SetBxId2(const AcDbObjectId& id);
  int SetBxId3(const AcDbObjectId& id);
  int SetBxId4(const AcDbObjectId& id);
  int GetBxId1(AcDbObjectId& id) const;
  int GetBxId2(AcDbObjectId& id) const;
  int GetBxId3(AcDbObjectId& id) const;
  int GetBxId4(AcDbObjectId& id) const;
  int SetBxId(int type, const AcDbObjectId& id);
  int GetBxId(int type, AcDbObjectId& id) const;
  // The type (1..4) of the slot holding the id; 0 for none.
  int GetBxType(const AcDbObjectId& id) const;
  int SetNameTextId(const AcDbObjectId& id);
  int GetNameTextId(AcDbObjectId& id) const;
  int GetGjNameText(std::string& text) const;
  int SetGjName(const std::string& text);
  // The four line ids in tag order 0, 1, 2, 3, repeats removed; then the
  // name text too.
  int GetBxIds(AcDbObjectIdArray& ids) const;
  int GetAllIds(AcDbObjectIdArray& ids) const;
  // Clears the slot holding the id and erases the entity (the record is not
  // written).
  int DeleteBx(const AcDbObjectId& id);
  // Moves the lines onto the component's edge-line layer and the name text
  // onto its layer.
  int ChangeLayerByComId();

 private:
  int m_nComId = -1;
  double m_dWidth = 0.0;
  int m_nUseOwnWidth = 0;
  double m_dStartDingBg = 0.0, m_dEndDingBg = 0.0;
  int m_nDingBgFollow = 1;
  double m_dStartDiBg = 0.0, m_dEndDiBg = 0.0;
  int m_nDiBgFollow = 1;
  int m_nMark = 0;
  // Slots: edge line of type 2, of type 1, closing line of type 3, of type
  // 4, name text (record tags 0, 1, 2, 3, 4).
  AcDbObjectId m_ids[5];
  int m_nTjPianX = 0;
  AcDbCurve* m_pCurve = nullptr;
};

class CAssData {
 public:
  CAssData() = default;
  virtual ~CAssData() = default;
  // Tag 0 set to the owner when the owner id is valid; 1 when written.
  virtual int SetDataTo(const AcDbObjectId& id);
  // Tag 0 into the owner id; 0 only for an invalid id.
  virtual int GetDataFrom(const AcDbObjectId& id);
  int SetOwnerId(const AcDbObjectId& id);
  int GetOwnerId(AcDbObjectId& id) const;

 protected:
  AcDbObjectId m_ownerId;
};

class CBxData : public CAssData {
 public:
  int SetDataTo(const AcDbObjectId& id) override;
  int GetDataFrom(const AcDbObjectId& id) override;
  int m_nWbx = 0;  // 1 outer edge line
};

namespace WallFun {
// Own top elevations (top follows 0, name text colour 160); 0 when the
// record could not be written.
int SetDingBg(const AcDbObjectId& id, double start, double end);
// The top elevations that hold: the component's "dingbg" (walls and strip
// footings) or the own ones.
int GetDingBg(const AcDbObjectId& id, double& start, double& end, int& follow);
}  // namespace WallFun

// Bottom and top elevations of a wall.
int GetWallBg(const AcDbObjectId& id, double& dibgStart, double& dibgEnd, double& dingbgStart, double& dingbgEnd);
