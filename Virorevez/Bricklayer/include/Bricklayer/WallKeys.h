#pragma once
// The fixed names of the wall plug-in: record (extended-data application)
// names, the relation record, the property keys of the wall property
// transport, layers, timing scopes and the placement words of the wall
// dialog. Stored drawings and the calculation's property loaders use the
// same texts: never change their spelling.
namespace WallKeys {

// --- records ---------------------------------------------------------------
inline constexpr const char* ZxOfWallOfGjModel = "ZxOfWallOfGjModel";    // centre-line record
inline constexpr const char* AssOfWallOfGjModel = "AssOfWallOfGjModel";  // association record
inline constexpr const char* TcqOfGjModel = "TcqOfGjModel";              // infill-wall record
inline constexpr const char* WallOfRelation = "WallOfRelation";          // relation record

// --- property keys of the wall transport (prefix: kind of value) -------------
inline constexpr const char* Pt_StartPtOfZx = "Pt_StartPtOfZx";
inline constexpr const char* Pt_EndPtOfZx = "Pt_EndPtOfZx";
inline constexpr const char* d_ZxBugle = "d_ZxBugle";
inline constexpr const char* d_BgOfStartPt = "d_BgOfStartPt";
inline constexpr const char* d_BgOfEndPt = "d_BgOfEndPt";
inline constexpr const char* d_Dibg = "d_Dibg";
inline constexpr const char* d_dStartDibg = "d_dStartDibg";
inline constexpr const char* d_dEndDibg = "d_dEndDibg";
inline constexpr const char* MostHighBG = "MostHighBG";
inline constexpr const char* MostLowBG = "MostLowBG";
inline constexpr const char* d_dArea = "d_dArea";
inline constexpr const char* Pt_StartPtOfJsj = "Pt_StartPtOfJsj";
inline constexpr const char* Pt_endPtOfJsj = "Pt_endPtOfJsj";
inline constexpr const char* d_dBugleOfJsj = "d_dBugleOfJsj";
inline constexpr const char* n_statusOfJc = "n_statusOfJc";
inline constexpr const char* idArr_BxIdArrOfWall = "idArr_BxIdArrOfWall";
inline constexpr const char* idArr_wqwbxIdArrOfWall = "idArr_wqwbxIdArrOfWall";
inline constexpr const char* d_jdbg = "d_jdbg";
inline constexpr const char* idArr_WallOnMe = "idArr_WallOnMe";
inline constexpr const char* dArr_WidthOfWallOnMe = "dArr_WidthOfWallOnMe";
inline constexpr const char* Pl_Path = "Pl_Path";
inline constexpr const char* v_startDir = "v_startDir";
inline constexpr const char* v_endDir = "v_endDir";
inline constexpr const char* Pt_JMLeftPoint = "Pt_JMLeftPoint";
inline constexpr const char* Pt_JMRightPoint = "Pt_JMRightPoint";
inline constexpr const char* n_nPxSet = "n_nPxSet";
inline constexpr const char* n_TJMode = "n_TJMode";

// --- other constants ------------------------------------------------------------
inline constexpr const char* LayerAxisDim = "QN_轴网dim";
inline constexpr const char* EdgeLayerSuffix = "边线";
inline constexpr const char* TimeInputToDrawn = "交互后到绘制结束的总时间";
inline constexpr const char* PlaceLeft = "靠左";
inline constexpr const char* PlaceCentre = "居中";
inline constexpr const char* PlaceRight = "靠右";

}  // namespace WallKeys
