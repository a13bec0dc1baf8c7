#pragma once
// Fixed texts shared by every module that links the operation framework:
// property names of a component's property bag, axis-grid layer names and
// the application names of component and relation records. Values written
// under one of these names by one module are read under the same name by
// another, so they are data formats: never change their spelling.

#include "Host/AcGeVector3d.h"

namespace GjConst {

// --- property names --------------------------------------------------------
inline constexpr const char* PARM_COMID = "PARM_COMID";
inline constexpr const char* PARM_OBJECTID = "PARM_OBJECTID";
inline constexpr const char* PARM_LINE_EDGE = "PARM_LINE_EDGE";
inline constexpr const char* PARM_LINE_TYPE = "PARM_LINE_TYPE";
inline constexpr const char* PARM_LINE_STARTBG = "PARM_LINE_STARTBG";
inline constexpr const char* PARM_LINE_ENDBG = "PARM_LINE_ENDBG";
inline constexpr const char* PARM_AREA_EDGE = "PARM_AREA_EDGE";
inline constexpr const char* PARM_AREA_TYPE = "PARM_AREA_TYPE";
inline constexpr const char* PARM_AREA_ARYPTSON = "PARM_AREA_ARYPTSON";
inline constexpr const char* PARM_DOT_BASE = "PARM_DOT_BASE";
inline constexpr const char* PARM_DOT_DIRC = "PARM_DOT_DIRC";
inline constexpr const char* d_dArea = "d_dArea";
inline constexpr const char* MostHighBG = "MostHighBG";
inline constexpr const char* MostLowBG = "MostLowBG";

// --- layer names -------------------------------------------------------------
inline constexpr const char* LayerAxis = "QN_轴网";
inline constexpr const char* LayerAxisDim = "QN_轴网dim";
inline constexpr const char* LayerAxisAid = "QN_轴网Aid";
inline constexpr const char* AmLayer = "AmLayer";
inline constexpr const char* LIANGZZ = "LIANGZZ";

// --- application names of component records ----------------------------------
inline constexpr const char* ZxOfWallOfGjModel = "ZxOfWallOfGjModel";
inline constexpr const char* AssOfWallOfGjModel = "AssOfWallOfGjModel";
inline constexpr const char* CusWallOfGjModel = "CusWallOfGjModel";
inline constexpr const char* BanJinOfGjModel = "BanJinOfGjModel";
inline constexpr const char* FSJinOfGjModel = "FSJinOfGjModel";
inline constexpr const char* BanOfGjModel = "BanOfGjModel";
inline constexpr const char* DJOfGjModel = "DJOfGjModel";
inline constexpr const char* LiangOfGjModel = "LiangOfGjModel";
inline constexpr const char* LiangZZOfGjModel = "LiangZZOfGjModel";
inline constexpr const char* SOLIDOfGjModel = "SOLIDOfGjModel";
inline constexpr const char* MTJCOfBJM = "MTJCOfBJM";
inline constexpr const char* LineTypeGjOfGjModel = "LineTypeGjOfGjModel";

// --- application names of relation records -------------------------------------
inline constexpr const char* WallOfRelation = "WallOfRelation";
inline constexpr const char* WallDeOfRelation = "WallDeOfRelation";
inline constexpr const char* PoleOfRelation = "PoleOfRelation";
inline constexpr const char* PoleDeOfRelation = "PoleDeOfRelation";
inline constexpr const char* BwcOfRelation = "BwcOfRelation";
inline constexpr const char* FJDeOfRelation = "FJDeOfRelation";
inline constexpr const char* CeilingOfRelation = "CeilingOfRelation";
inline constexpr const char* FloorOfRelation = "FloorOfRelation";
inline constexpr const char* RoofOfRelation = "RoofOfRelation";

// --- foundation-kind words ---------------------------------------------------------
inline constexpr const char* CT = "CT";
inline constexpr const char* DuliJiChu = "DuliJiChu";
inline constexpr const char* Zhuang = "Zhuang";
inline const AcGeVector3d kVecZ(0, 0, 1);
inline const AcGeVector3d kVecX(1, 0, 0);
inline const AcGeVector3d kVecY(0, 1, 0);
inline constexpr const char* WELL = "WELL";
inline constexpr const char* JSJ = "JSJ";
inline constexpr const char* STJSJ = "STJSJ";

// --- further words -------------------------------------------------------------------
inline constexpr const char* Qjdbz = "Qjdbz";
inline constexpr const char* FirstPt = "FirstPt";
inline constexpr const char* SecondPt = "SecondPt";
inline constexpr const char* intersectPtArr = "intersectPtArr";
inline constexpr const char* RoteAngleArr = "RoteAngleArr";
inline constexpr const char* OpName = "#OpName";
inline constexpr const char* cmdecho = "cmdecho";

}  // namespace GjConst
