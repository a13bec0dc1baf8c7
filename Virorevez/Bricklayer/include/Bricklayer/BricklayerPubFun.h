#pragma once
// Small services of the wall model and the wall commands: messages, the
// current component's id, name and width, curve selections and the
// conversion of circles, ellipses and polylines into lines and arcs, edge
// line picks, and a sort of distances that carries ids along.
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

// "\n %s" on the command line.
void PrintMsg(const std::string& text);
// Prints nothing.
void PrintMsgAtPt(const std::string& text, const AcGePoint3d& pt);
int IsCircle(const AcDbObjectId& id);
int IsEllipse(const AcDbObjectId& id);
int IsPolyline(const AcDbObjectId& id);
// Increasing distances, the ids of the parallel array moved with them.
void SortByDistance(std::vector<double>& distances, AcDbObjectIdArray& ids);

namespace BricklayerPubFun {

int GetCurComId(int& comId);
int GetCurComName(std::string& name);
int GetComName(int comId, std::string& name);
// The component's wall thickness ("qh"); "不能取当前墙宽度" on failure.
int GetCurWallWidth(double& width);
int GetWallWidthOfComId(int comId, double& width);
// While one lives, GetWallWidthOfComId asks for each component's width once
// and gives every later call for it the same answer (a failure's message
// printed once): for a step that reads the outlines of many walls while no
// component changes. One made while another lives adds nothing.
class CComWidthMemo {
 public:
  CComWidthMemo();
  ~CComWidthMemo();
  CComWidthMemo(const CComWidthMemo&) = delete;
  CComWidthMemo& operator=(const CComWidthMemo&) = delete;

 private:
  bool m_owner;
};
// User selections of lines and arcs, or of lines, arcs, circles, ellipses
// and polylines converted to lines and arcs (`created` lists the new ones).
int SelLineArc(AcDbObjectIdArray& ids, const std::string& prompt, int single);
int SelCurves(AcDbObjectIdArray& ids, AcDbObjectIdArray& created, const std::string& prompt, int single);
int ChangeCurvesToLineArc(const AcDbObjectIdArray& selected, AcDbObjectIdArray& ids, AcDbObjectIdArray& created);
// A line or arc stays itself; a circle is copied and the copy split into two
// arcs; an ellipse is split into arcs; a polyline broken into lines and
// arcs (`isNew` 1 for these); anything else prints "发现不支持的实体!".
int ChangeCurveToLineArc(const AcDbObjectId& id, AcDbObjectIdArray& pieces, int& isNew);
// Edge lines picked through the edge-line operation (name texts left out).
int SelBxByBxWzOp(AcDbObjectIdArray& ids);

}  // namespace BricklayerPubFun
