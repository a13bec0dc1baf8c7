/*
 * Gathers the drawing object ids of components that the registered operation objects handle. A
 * caller registers those objects with SetGjOp, stores options through the setters, runs a pick
 * loop or a scan, and then reads the outcome through the const getters. Options, operation objects
 * and results live in one instance, so a selector describes one selection at a time.
 */
#pragma once
// Selection of components for a set of operation objects: interactively by a
// single pick or a multi-pick loop on the command line, or without the user
// by scanning model space for every component the operation objects accept.
// Operation objects are never owned. Results of the interactive operations
// are host result codes (RTNORM, RTNONE, RTERROR, RTCAN, RTFAIL).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class AcDbDatabase;
class CGjOp;
namespace QnCls::cad {
class CSelStatus;
}

class CGjSelBase {
 public:
  using OpMap = std::map<CGjOp*, AcDbObjectIdArray>;

  CGjSelBase();
  // Defined out of line because m_status deletes a CSelStatus, which is only forward declared
  // here; an inline default would not compile.
  virtual ~CGjSelBase();
  CGjSelBase(const CGjSelBase&) = delete;
  CGjSelBase& operator=(const CGjSelBase&) = delete;

  int SetGjOp(CGjOp* op);
  int SetGjOp(const std::vector<CGjOp*>& ops);
  int SetSelPromp(const std::string& prompt);
  // The inline flag setters only store the value: ids already collected are not filtered again,
  // and passing 2 reads back as 2, not 1.
  void SetSingleSel(int on) { m_single = on; }
  int IsSingleSel() const { return m_single; }
  void SetWCSelMod(int on) { m_windowMode = on; }
  int IsWcSelMode() const { return m_windowMode; }
  void SetSubEntSelPermit(int on) { m_subPermit = on; }
  int IsSubEntSelPermit() const { return m_subPermit; }
  void SetOnlyForOneGj(int on) { m_onlyOne = on; }
  void SetSameSelForFirstSel(int on) { m_sameAfterFirst = on; }
  // Replaces the list with a copy: {1, 2} followed by {3} leaves only 3.
  void SetFilterComTypeArr(const std::vector<int>& types) { m_types = types; }
  void SetGroupSel(int on) { m_group = on; }
  int IsGroupSel() const { return m_group; }

  int DoUserSingleSel();
  int DoUserMultiSel();

  int SelAllGj(int check = 0);
  int SelGjByComId(int comId);
  int SelGjByComId(const std::vector<int>& comIds);
  int SelGjByComType(int type);
  int SelGjByComType(const std::vector<int>& types);
  int GetAllGjByFilter(AcDbObjectIdArray& out);
  // Uses no selector state. The map is keyed by pointer, so iteration does not follow the order of
  // `ops`, and a repeated operation object shares one entry.
  static int GetAllGjByFilter(AcDbDatabase* db, const std::vector<CGjOp*>& ops, OpMap& out);

  int GetSelIdArr(AcDbObjectIdArray& out) const;
  int GetSelEntNoFilter(AcDbObjectIdArray& out) const;
  int GetClickPt(AcGePoint3d& out) const;
  int GetObjInGroupOnly(AcDbObjectIdArray& out) const;
  int GetGjOpArr(std::vector<CGjOp*>& out) const;
  int GetCurrentOpArr(std::vector<CGjOp*>& out) const;
  int ClearSel();
  static int DelKcSubIds(AcDbObjectIdArray& ids);
  static int DelDwhSubIds(AcDbObjectIdArray& ids);

 private:
  int DoSelLoop();
  int OneSel(AcDbObjectIdArray& ids);
  int FilterSelEnt(AcDbObjectIdArray& ids);
  int FilterEntWhenForMultiGj(AcDbObjectIdArray& ids);
  int GetFitlerGjWhenOnlyForOneGj(AcDbObjectIdArray& ids);
  int FilterEntWhenOnlyForOneGj(AcDbObjectIdArray& ids);
  int FilterEntByComType(const std::vector<CGjOp*>& ops, AcDbObjectIdArray& ids);
  int GetSameComIdWhenMultiSel(const AcDbObjectIdArray& ids);
  int GetSameComId(const AcDbObjectIdArray& ids);
  int RemoveOrAddSelArr(const AcDbObjectIdArray& ids);
  int UpDataSelPromp();
  int GetHasPromp(int& count, std::string& name);
  int HightLightGj();
  int UnHighLightGj();
  int IsOnlySelOneGj() const;
  int IsSameMode() const;
  void AddCurrentOp(CGjOp* op);
  // `keep` is a plain function pointer and cannot capture, so its context travels through `arg`;
  // the callback must cast it back to the type the caller passed.
  int RunScan(int (*keep)(CGjOp*, const AcDbObjectId&, const void*), const void* arg);
  void Clear();

  int m_single = 1;
  int m_windowMode = 1;
  int m_subPermit = 0;
  AcDbObjectIdArray m_sel;
  AcDbObjectIdArray m_raw;
  // Raw pointers: the operation objects must outlive their use by this selector.
  std::vector<CGjOp*> m_ops;
  std::vector<CGjOp*> m_current;
  int m_onlyOne = 0;
  CGjOp* m_first = nullptr;
  // Starts at -1, the value CGjSelInfo also treats as no component id.
  int m_sameComId = -1;
  std::unique_ptr<QnCls::cad::CSelStatus> m_status;
  std::vector<int> m_types;
  std::string m_prompt;
  int m_sameAfterFirst = 0;
  AcGePoint3d m_pickPt;
  int m_group = 0;
  AcDbObjectIdArray m_groupBeams;
};
