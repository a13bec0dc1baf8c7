#pragma once
// The model view of foundations (types 501 to 509 and 512): the body built
// by component type on first use, the earthwork companion solids that the
// rules ask for, kept by name per solid service mode, and the trash list of
// solids handed out without caching. Builders return a new solid that the
// caller owns, or null when there is nothing to build.
#include <string>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/ComPropBase.h"
#include "SolidForge/CompanionSolids.h"

class AcDbCurve;
class AcDbEntity;
class AcDbPolyline;
class AcGePlane;
class CCalEntity;
class CCalItem;

class CModelViewBase : public CModelView {
    DECLARE_DYNCREATE(CModelViewBase)
public:
    CModelViewBase();
    ~CModelViewBase() override;

    // --- view: generation, display and release ---

    // For a raft with mode-1 bodies: cuts the bodies of its related pits
    // (510) out of each, in the view's own slots. Always 1.
    int Show3DModelView_SpecCtrl() override;
    // Deletes the trash list's solids and empties it.
    void ClearModelViewTrash() override;
    // Nothing for type 508. Otherwise the base's hand-over, then in show
    // mode the companions and the trash list (see CompanionHandOver.h);
    // show mode 0 moves no companion. Always 1.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;
    // The base's, except that type 508 is never shown.
    void SetModelViewShowMode(int mode) override;
    // The base's: the body only, companions and trash stay as they are.
    void ShowModelViewEntity() override;
    int SetMultiFloor(double height) override;
    // Frees the mode-1 companions, the other-mode companions, the trash
    // list, then the base's solids.
    void ReleaseSolids() override;
    // Prepares the entity's keys and builds the body by component type; 1
    // when a body step ran and succeeded, 0 for a type without one.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;

    // The view's first body solid, building the type-508 body when the view
    // has none yet (a null one is kept too); the view keeps it. Null for a
    // null entity. The requester is not read.
    AcDbEntity* GetFirstSolid(CCalEntity* requester, CCalEntity* entity);
    // The type-508 body: the entity's outline "PI_JMPath" from the floor's
    // lowest bottom up to its highest top. Null without an outline.
    AcDbEntity* CreateOutlineSolid(CCalEntity* entity);

    // The body steps by kind (nonzero on success). The strips sweep their
    // section along their path; rafts add their body (mode 2 the skin), then
    // their step pieces; footings, piles and type 512 build their section
    // body (a footing under a column with the column's sizes).
    int DoGenModelView_TTJ501(int comId, int comType);
    int DoGenModelView_TTJ502(int comId, int comType);
    int DoGenModelView_DLJ503(int comId, int comType);
    int DoGenModelView_DLJ(int comId, int comType);
    int DoGenModelView_Pile(int comId, int comType);
    int DoGenModelView_MTJ(int comId, int comType);

    // (end of view: generation, display and release)

    // --- cached companion solids ---

    // Each getter builds its solid on the first request in the current
    // solid service mode and keeps it under its own name (a null build too;
    // a failed union throws and keeps nothing); the view owns what it hands
    // out. Arguments: the entity whose rule asks, its item, the foundation.
    // Strips: the cushion along the extended path, or the own path when the
    // deciding item's first rule is 1024 (the owner's last cushion item for
    // a requester of another type; null without one).
    AcDbEntity* GetTTJ_DCModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner);
    AcDbEntity* GetTTJ_ZTMModelView(CCalEntity* requester, CCalEntity* owner);
    // The trench (or without it the trench without work face) united with
    // the shoring, by the requester's last item 50106 or 50202 (null
    // without one).
    AcDbEntity* GetTTJ_TFZHModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetTTJ_YTDHModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetTTJ_DCNoKZModelView(CCalEntity* owner);
    // The body pieces by the item's first rule (plain, with the walls, with
    // the beams; 1040 the view's own first body, not kept). Another rule:
    // "CModelViewBase::GetTTJ_SolidModelView::没有找到指定的计算规则,<id>"
    // (1000) and null; null for a brother of the owner.
    AcDbEntity* GetTTJ_SolidModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner);
    // The trench variant of the item's first rule (the message as above for
    // another rule).
    AcDbEntity* GetTTJ_NormalWTFModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner);
    // The trench without work face; with f 0 united with the cushion.
    AcDbEntity* GetTTJ_WTFSolidModelView(CCalEntity* requester, CCalEntity* owner, int f, int ext);
    // Isolated footings.
    AcDbEntity* GetDLJ_DCModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetDLJ_DCNoKZModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetDLJ_ZTMModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetDLJ_TFZHModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetDLJ_YTDHModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetDLJ_WTFModelView(CCalEntity* requester, CCalEntity* owner, int f);
    // Rules 1021/1041 and 1022/1042: the crossing trench, new on every call
    // and put on the trash list.
    AcDbEntity* GetDLJ_NormalWTFModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner);
    // Rafts.
    AcDbEntity* GetMTJ_DCModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetMTJ_DCNoKZModelView(CCalEntity* owner);
    AcDbEntity* GetMTJ_ZTMModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetMTJ_TFZHModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetMTJ_YTDHModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetMTJ_WTFModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetMTJ_NormalWTFModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner);
    // The raft's box (see CreateMTJ_MaxBoxSolid).
    AcDbEntity* GetMTJ_MaxBoxModelView(CCalEntity* raft);
    // Sump wells and type 512.
    AcDbEntity* GetJSJ_DCModelView(CCalEntity* owner);
    AcDbEntity* GetZD_DCModelView(CCalEntity* requester, CCalEntity* owner);
    AcDbEntity* GetZD_WTFModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner);
    AcDbEntity* GetZD_ZTMModelView(CCalEntity* requester, CCalEntity* owner);

    // (end of cached companion solids)

    // --- raft box ---

    // A new box over the floor's elevation range covering in plan the raft,
    // its related rafts and the excavation of its sump wells, less the
    // space under the rafts' plane; null when it cannot be made.
    AcDbEntity* CreateMTJ_MaxBoxSolid(CCalEntity* raft);
    // A new prism over the floor's elevation range of the component's section
    // outline ("PI_JMPath") widened by its cushion's outward width; null when
    // it cannot be made.
    AcDbEntity* CreateJSJ_DCSolid(CCalEntity* component);

    // (end of raft box)

    // --- strip bodies ---

    // The displayed body of the view's strip: its section placed at the
    // start and swept along the beam part's extended path, or along its own
    // path when the last body item's first rule is 1024; added to the view.
    // 1 when built, else 0.
    int CreateTTJ_BodySolid(int comId, int comType);
    // The body the rules measure: the section facing "v_startDir" swept
    // along the beam part's extended path (pathMode 1) or the own path.
    AcDbEntity* CreateTTJ_NormalSolid(CCalEntity* strip, int pathMode);
    // The hidden solid standing for the walls on the strip: as wide as the
    // widest wall, centred on the section, from the cushion's bottom up to
    // the floor height, along the walls part's path. Null without a wall
    // width of 0.03 or more.
    AcDbEntity* CreateTTJ_WallSolid(CCalEntity* strip);
    // The hidden strip-top solid: as wide as the top of the section, from the
    // cushion's bottom up to the floor height, along the body part's path.
    AcDbEntity* CreateTTJ_LiangSolid(CCalEntity* strip);

    // (end of strip bodies)

    // --- strip cushion, brick mould and tamping ---

    // The hidden cushion: one piece per layer (items 50103, 50202), each
    // widened by its outward width, united; along the cushion's extended
    // path (pathMode 1) or the own path (0). Null without a piece.
    AcDbEntity* CreateTTJ_DCSolid(CCalEntity* strip, int pathMode);
    // The hidden cushion without widening: one piece through all layers,
    // as wide as the section, along the cushion's extended path.
    AcDbEntity* CreateTTJ_DCNoKZSolid(CCalEntity* strip);
    // The brick mould: two walls outside the section's sides along the own
    // path, from the bottom up by the item's height. Null without a
    // brick-mould item (unit other than "m2"), or for a height or thickness
    // below 0.03.
    AcDbEntity* CreateTTJ_ZTMSolid(CCalEntity* strip);
    // The tamping face under the cushion, the section widened at each end
    // by the work face (and the cushion's outward width when the item's
    // "工作面计算方法" is nonzero), along the tamping part's path.
    AcDbEntity* CreateTTJ_YTDHSolid(CCalEntity* strip);

    // (end of strip cushion, brick mould and tamping)

    // --- strip excavation and shoring ---

    // The trench swept along the strip's own path: from the cushion bottom
    // (`cushion` below the section) up by the depth ("至自然地坪标高" to
    // the natural ground, recording "WTFHeight" and "JCHeight" once, or a
    // number), `side` beyond the section at the bottom, sloped out by `slope`
    // per unit of height; with `fromBottom` 0 the cushion is dug with
    // vertical sides first. Null for no path, no depth or no height.
    AcDbEntity* CreateTTJ_WTFPathSolid(CCalEntity* strip, const std::string& depth, double side, double cushion,
                                       double slope, int fromBottom);
    // The hidden trench variants of the strip's last excavation item: with
    // work face and slope; widened by the cushion only; at the section
    // width; with the work face and no slope.
    AcDbEntity* CreateTTJ_WTFSolid(CCalEntity* strip, int fromBottom);
    AcDbEntity* CreateTTJ_WTFDCSolid(CCalEntity* strip);
    AcDbEntity* CreateTTJ_WTFNoFaceSolid(CCalEntity* strip);
    AcDbEntity* CreateTTJ_WTFGCSolid(CCalEntity* strip);
    // The hidden shoring boards on both trench faces, from the cushion bottom
    // up to the natural ground, along the shoring part's path (pathChoice 1)
    // or the own path. Null without a shoring item or a bottom below ground.
    AcDbEntity* CreateTTJ_TFZHSolid(CCalEntity* strip, int pathChoice);
    // The excavation section of a strip (or of a foundation beam) for the
    // junctions: its path (the bag's own, left as it was when missing), the
    // section points pushed out to the excavation's top width, the bottom
    // elevation and the depth. 1 when filled, 0 when not available.
    int GetTTJ_WTFSection(CCalEntity* strip, AcDbPolyline*& path, AcGePoint3d& left, AcGePoint3d& right,
                          double& bottom, double& depth);
    int GetBeamWTFSection(CCalEntity* beam, AcDbPolyline*& path, AcGePoint3d& left, AcGePoint3d& right,
                          double& bottom, double& depth);
    // The piece of the strip's path between the side lines of the crossing
    // strip's excavation (a copy of the whole path with `keepWhole`, or when
    // the paths cross twice or never), the section points moved to its
    // start; a new polyline for the caller, or null.
    AcDbPolyline* TrimTTJ_PathByCrossWTF(CCalEntity* cross, CCalEntity* strip, int keepWhole, AcGePoint3d& left,
                                         AcGePoint3d& right);

    // (end of strip excavation and shoring)

    // --- raft bodies, edges, cushion and brick mould ---

    using RaftEdge = CComPropBase::CMTJRelationBian;

    // Mode 2: the body between "Arc1" and "Arc2" (tops BG1 to BG4, "hd"
    // deep, 9 sections). Null without both curves or for one shorter than 2.
    AcDbEntity* CreateMTJ_SkinSolid(CCalEntity* raft);
    // The flat or plane-topped body, hidden, colour 0; with any sloped edge
    // the sloped body instead (as that one makes it). bottomSlope 1 also cuts
    // the edges sloped at the bottom. Null without the floor elevation or
    // "JMPOLY".
    AcDbEntity* CreateMTJ_Solid(CCalEntity* raft, int bottomSlope);
    // The body with the wedges of its sloped edges cut off (arcs as 18-degree
    // chords). Unequal slope arrays: "满基边信息与放坡信息不一致!" (1000),
    // null. A wedge that fails leaves the body as it was; a lost body throws
    // CPropException.
    AcDbEntity* CreateMTJ_SlopedSolid(CCalEntity* raft, int bottomSlope);
    // The chord points of the plan arc by steps of 18 degrees, a rest of 0.03
    // rad or less joining the last chord; bulges 0. Both lists replaced.
    static void SplitArcToChords(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                 AcGePoint3dArray& points, AcGeDoubleArray& bulges);
    // The step pieces of the view's raft at its shared edges (top steps up
    // to the raft's top, bottom steps cut by their slope), united. Null
    // without relation records or pieces.
    AcDbEntity* CreateMTJ_VarSectionSolid();
    // `out`: "JMPOLY" moved by `first` (and again by `second` for the top)
    // from z0 up to the natural ground with sloped sides. 0 when the floor's
    // level, the outline or its moved copies are missing or the edges cannot
    // be paired, else 1 (out null when nothing was built).
    int CreateSlopedSideSolid(CCalEntity* raft, double z0, const std::vector<double>* first,
                              const std::vector<double>* second, AcDbEntity*& out);

    // The shared edge moved by d to its side, its ends re-trimmed against
    // the neighbouring records moved alike (mode 1 also against them moved
    // back by their slope run).
    CGeBorder OffsetMTJ_Edge(const RaftEdge& edge, double d, int mode);
    // Cuts the solid at the edge's ends by upright mitre planes towards its
    // neighbours moved by d. Always 1.
    int TrimMTJ_EdgeSolid(const RaftEdge& edge, double d, AcDbEntity*& solid);
    // Subtracts the strip under a top step edge. 1 when subtracted; 0 when
    // the strip cannot be built (a raft without cushion has no depth).
    int CutMTJ_EdgeStrip(CCalEntity* raft, AcDbEntity*& solid, const RaftEdge& edge, double z0, double run);
    // The four-sided outline of the two edges moved by d (outward when
    // positive); the new edges are the caller's and the end elevations are
    // stretched in proportion. 0 (ranges untouched) for a missing edge, an
    // edge shorter than 0.0001 or an outline that does not keep 4 corners.
    int OffsetEdgePair(const AcDbPolyline* edge1, const AcDbPolyline* edge2, double d, AcDbPolyline*& new1,
                       AcDbPolyline*& new2, double& start1, double& end1, double& start2, double& end2);
    // The outline moved edge by edge; the moved copies of edges A and B (new,
    // the caller's), the ranges stretched by A's end distances. 0 when the
    // outline cannot be moved or A or B does not lie on it.
    int OffsetOutlineEdgePair(const AcDbPolyline* outline, const AcDbPolyline* edgeA, const AcDbPolyline* edgeB,
                              std::vector<double> distances, AcDbPolyline*& newA, AcDbPolyline*& newB,
                              double& startA, double& endA, double& startB, double& endB);
    // The ring of faces h deep between the two curves (two side skins of 9
    // sections and the two end faces). Null for a curve shorter than 2 or a
    // piece that cannot be built.
    AcDbEntity* CreateSkinBetweenCurves(CCalEntity* raft, double h, AcDbCurve* curve1, AcDbCurve* curve2,
                                        double start1, double end1, double start2, double end2);

    // The hidden cushion: every layer (item 50703) widened and following the
    // sloped bottom edges, with its step pieces, united.
    AcDbEntity* CreateMTJ_DCSolid(CCalEntity* raft);
    // The cushion without widening: one slab of the whole depth under a
    // level raft, one per layer under a sloped one; colour 0, visible.
    AcDbEntity* CreateMTJ_DCNoKZSolid(CCalEntity* raft);
    // One layer of thickness t, c below the outline, widened by w, raised
    // along the edges sloped at the bottom. Null for t of 0.03 or less.
    AcDbEntity* CreateMTJ_OffsetSolid(CCalEntity* raft, double w, double t, double c, std::vector<int>& modes,
                                      AcGeDoubleArray& lengthA, AcGeDoubleArray& lengthB,
                                      const AcDbPolyline* outline);
    // The cushion's pieces under the bottom step edges, united (null for
    // none); top step edges cut their strip out of the layer.
    AcDbEntity* CreateMTJ_DCSlopeSolid(CCalEntity* raft, CCalItem* item, AcDbEntity*& layer);
    // One layer of a corner-elevation raft: its top c under the raft's
    // bottom, widened by w, t thick.
    AcDbEntity* CreateMTJ_ArcDCSolid(CCalEntity* raft, double c, double w, double t);
    // The raft's vertical range with room for its cushion. 0 for a null raft
    // or without the floor elevation.
    int GetMTJ_TopBottomPoints(CCalEntity* raft, AcGePoint3d& top, AcGePoint3d& bottom);

    // The brick mould of the last item 50708 not in "m2"; null without one.
    AcDbEntity* BuildMTJ_ZTMSolid(CCalEntity* raft);
    // The ring around the raft from its bottom up by the item's height, its
    // thickness outside ("m2": 0.03), then the step walls. A widened outline
    // crossing itself: "砖胎膜生成出错：砖胎膜外伸出现自相交" (1001) and
    // CPropException; a failed ring subtraction throws as well.
    AcDbEntity* CreateMTJ_ZTMSolid(CCalEntity* raft, CCalItem* item);
    // The ring of a corner-elevation raft (no step walls).
    AcDbEntity* CreateMTJ_ArcZTMSolid(CCalEntity* raft, CCalItem* item);
    // Replaces the ring along every bottom step edge by a wall leaning with
    // the step. 0 when the relation records are not built, else 1.
    int AdjustMTJ_ZTMSlopeEdges(CCalEntity* raft, CCalItem* item, AcDbEntity*& mould);

    // (end of raft bodies, edges, cushion and brick mould)

    // --- raft excavation ---

    // The pit of a level or plane-topped raft: "JMPOLY" moved edge by edge
    // by the work faces at the working bottom (the raft bottom, lowered by
    // the cushion depth `cushion` (<= 0) when cushionFlag is 1 or without
    // "Pt_Bottom"), sides rising by the edges' slope factors up to the depth
    // ("至自然地坪标高": to the natural ground, recording "WTFHeight" and
    // "JCHeight" once, or a number), cut below by the raft's top plane
    // lowered by the raft and cushion thickness; with topFlag 0 an inclined
    // raft's top runs parallel to its bottom. Corner rafts (mode 2) take
    // the skin pit. Null without the floor elevation, the outline or a depth.
    AcDbEntity* CreateMTJ_WTFSolid(CCalEntity* raft, std::string depth, double cushion,
                                   const std::vector<double>& workFaces, const std::vector<double>& slopes,
                                   int cushionFlag, int unused, int topFlag);
    // The corner-raft pit: the body between "Arc1" and "Arc2" moved by the
    // work faces, from the corner bottoms up by the depth, measured from the
    // lowest corner bottom and cut at the ground (topFlag 1) or from the
    // highest and left uncut (0).
    AcDbEntity* CreateMTJ_WTFSkinSolid(CCalEntity* raft, std::string depth, double cushion,
                                       const std::vector<double>& workFaces, int topFlag);
    // The pit of the first excavation item (50705): its work face and slope
    // for edges of mode 0, the edges' own values otherwise, every edge's work
    // face plus the cushion width by "工作面计算方法" 1 (as the excavation
    // and shoring rules take them); with the item's per-edge flag 0 the
    // cushion width and no slope everywhere; hidden, colour 0 (as the
    // other item-driven pits and the shoring: they serve the calculation).
    // Null without the item.
    AcDbEntity* BuildMTJ_WTFSolid(CCalEntity* requester, CCalEntity* raft);
    // The pit widened by the cushion width only, without slope, to the
    // given item's "挖土深度(mm)" (without an item: the excavation item's
    // depth text); hidden. Null without a depth.
    AcDbEntity* BuildMTJ_WTFDCSolid(CCalEntity* requester, CCalEntity* raft, CCalItem* item, int unused,
                                    int topFlag);
    AcDbEntity* BuildMTJ_WTFDCDefaultSolid(CCalEntity* requester, CCalEntity* raft);
    // The pit of the raft's own outline up to the natural ground, hidden;
    // null without a cushion item.
    AcDbEntity* CreateMTJ_WTFPlainSolid(CCalEntity* requester, CCalEntity* raft, int unused);
    // Unites into `solid` the raft's sloped sides from `bottom` (work faces
    // and slopes of the item by edge) and, with noPit 0, the pit of the
    // moved outline from bottom + extraDepth up to the ground. 0 when the
    // sides cannot be paired, else 1 (also without the floor elevation).
    int UniteMTJ_WTFPitAndSides(CCalEntity* raft, CCalItem* item, double bottom, double extraDepth,
                                double cushionWidth, int noPit, AcDbEntity*& solid);
    // The prism of the polygon flattened to its lowest point, extruded by
    // -height and kept below the polygon's plane; null when it cannot be cut.
    AcDbEntity* CreateSlopedPolygonSolid(const std::vector<AcGePoint3d>& points, double height);
    // The polyline (new, the caller's) of the points where the lines through
    // the two polylines' vertices meet the plane. 0 when the vertex counts
    // differ or a line runs along the plane.
    int CreatePolylineOnPlane(const AcDbPolyline* first, const AcDbPolyline* second, AcGePlane plane,
                              AcDbPolyline*& out);

    // (end of raft excavation)

    // --- raft shoring, step excavation and tamping ---

    // The excavation under the raft's step edges (flag 2), their free ends
    // lengthened by the work face (rule 1044: the cushion width): from the
    // cushion bottom up to the neighbour's bottom, the bottom step width
    // wide and sloped back by the step angle; united. Null without relation
    // records, the floor elevation or a step edge.
    AcDbEntity* CreateMTJ_WTFSlopeSolid(CCalEntity* raft, CCalItem* item);
    // The shoring: the pit widened by the thickness less the pit (the work
    // faces grow by the thickness in the caller's list); a corner raft with
    // a thickness of 1 or less gets the wall skins from its corner bottoms up
    // to the ground instead. Null when a pit cannot be built, and for a
    // board of no thickness (0 or less: no shell; the work faces untouched).
    AcDbEntity* CreateMTJ_TFZHSolid(CCalEntity* raft, double cushion, std::vector<double>& workFaces,
                                    const std::vector<double>& slopes, double thickness, int cushionFlag);
    // The shoring of the last item 50706: "厚度(mm)" thick in "m3" (0.03
    // when it gives less in size), else 0.03; edges as the excavation
    // item's; hidden. Null without the item or a cushion.
    AcDbEntity* BuildMTJ_TFZHSolid(CCalEntity* requester, CCalEntity* raft, int unused);
    // The tamping face at the cushion bottom: the outline widened by the
    // work face (and the cushion width by "工作面计算方法"), a face body
    // under a level raft, a 0.03 slab in the cushion-bottom plane under an
    // inclined one, the skin under a corner raft; colour 0. Null without
    // the floor elevation or the outline.
    AcDbEntity* CreateMTJ_YTDHSolid(CCalEntity* raft, CCalItem* item, double workFace);
    // The corner raft's skin between its edge curves moved by the work face,
    // at the cushion bottom under the corner tops.
    AcDbEntity* CreateMTJ_YTDHSkinSolid(CCalEntity* raft, CCalItem* item, double workFace);
    // At every step edge: cuts the face back by 2 (x + w) + 2 beyond the
    // edge and adds the slope up to the neighbour's cushion bottom with the
    // flat strip of the bottom step width. 0 for a null face or without
    // relation records, else 1.
    int AdjustMTJ_YTDHStepEdges(CCalEntity* raft, CCalItem* item, double workFace, AcDbEntity*& face);
    // The tamping face of the last item 50709 with its work face, visible
    // with colour 0 like the other tamping faces; null without the item.
    AcDbEntity* BuildMTJ_YTDHSolid(CCalEntity* requester, CCalEntity* raft, int unused);

    // (end of raft shoring, step excavation and tamping)

    // --- footings, piles and type 512 ---

    // The displayed body of a footing, pile or type-512 foundation: the
    // free body of the component at its bottom (a pile's top, 0 for type
    // 512) for a shape number below 100000, else its section extruded by
    // "H"; placed by "mat_trans" and added to the view. 1 when built.
    int CreateSectionBodySolid(int comId, int comType);
    // The hidden cushion of a footing: each layer (items 50303, 50403,
    // 50903) its section widened by the layer's outward width, united. A
    // layer thinner than 0.03 is passed over. Null without a layer.
    AcDbEntity* CreateDLJ_DCSolid(CCalEntity* requester, CCalEntity* footing, int flag);
    // The hidden cushion within the footing's own section; a layer that
    // cannot be built is left out.
    AcDbEntity* CreateDLJ_DCNoKZSolid(CCalEntity* requester, CCalEntity* footing);
    // The brick mould: a ring of the item's thickness round the section,
    // from the bottom up by its height (-1: the body height "H"). Null
    // without an item (unit other than "m2") or for a height of 0
    // ("转胎膜高度为0"); a failed subtraction throws.
    AcDbEntity* CreateDLJ_ZTMSolid(CCalEntity* requester, CCalEntity* footing, int flag);
    // The tamping slab, 0.03 thick, at the bottom of the cushion, the
    // section widened by the work face (and the cushion width by method).
    AcDbEntity* CreateDLJ_YTDHSolid(CCalEntity* requester, CCalEntity* footing, int flag);
    // The pile's driving body: its section from the ground level down by
    // the length. Null when the pile's top lies above the ground.
    AcDbEntity* CreatePileSolid(CCalEntity* pile, double length);

    // The footing's pit: its section at the cushion's bottom widened by the
    // work face, sloped out by `slope` per unit of height up by the depth
    // ("至自然地坪标高": to the natural ground, recording "WTFHeight" and
    // "JCHeight" once). With `step` 0 the cushion is dug with vertical sides
    // first (1 higher, so that the parts overlap). Null without a depth.
    AcDbEntity* CreateDLJ_WTFSolid(CCalEntity* footing, const std::string& depth, double workFace, double cushion,
                                   double slope, int step);
    // The hidden pit variants of the footing's last excavation item: with
    // its work face and slope; widened by the cushion only; the section
    // itself.
    AcDbEntity* CreateDLJ_WTFSlopeSolid(CCalEntity* requester, CCalEntity* footing, int flag);
    AcDbEntity* CreateDLJ_WTFDCSolid(CCalEntity* requester, CCalEntity* footing, int flag);
    AcDbEntity* CreateDLJ_WTFPlainSolid(CCalEntity* requester, CCalEntity* footing, int flag);
    // The hidden shoring: the shell of the board thickness ("m3", at least
    // 0.03; else a 0.03 skin) on the pit's sides from its bottom up to the
    // natural ground. Null when the bottom is not below the ground.
    AcDbEntity* CreateDLJ_TFZHSolid(CCalEntity* requester, CCalEntity* footing, int flag);
    // The piece of the trench of a beam or strip that runs through the
    // footing's outline (mode 2: widened by the work face and the cushion
    // width): as long as the trench line inside it, its top width to either
    // side, from the trench bottom up by its depth. Null when the line does
    // not cross the outline in two points.
    AcDbEntity* CreateDLJ_CrossTrenchSolid(CCalEntity* trenchOwner, CCalEntity* footing, int mode);

    // Type-512 earthwork of the last simple body of the shape (subtype
    // 51202 only; a box's outlines widened first): the cushion slab
    // `thickness` thick, `offset` below the body, widened by `width` (a box)
    // or under each sloped side; the layer on the sloped faces; both united
    // from the cushion items.
    AcDbEntity* CreateZD_DCSolid(CCalEntity* entity, double offset, double width, double thickness);
    AcDbEntity* CreateZD_DCSolid2(CCalEntity* entity, double thickness);
    AcDbEntity* BuildZD_DCSolid(CCalEntity* entity);
    // The brick-mould walls on the vertical sides of every body, `thickness`
    // outside them and `height` high ("VectorID" "51210": on the upper
    // outline); from the largest values of the items 51205.
    AcDbEntity* CreateZD_ZTMSolid(CCalEntity* entity, double height, double thickness);
    AcDbEntity* BuildZD_ZTMSolid(CCalEntity* entity);
    // The pit up to the natural ground: the outlines widened (a box by the
    // work face, plus the cushion width in width mode 1; sloped bodies by
    // the cushion in mode 1), the bottom lowered by the cushion when
    // `lowerByCushion`. Null when the ground lies below the bottom.
    AcDbEntity* CreateZD_WTFSolid(CCalEntity* entity, int lowerByCushion, int widthMode, double workFace,
                                  double cushionWidth, double cushionThickness);
    AcDbEntity* BuildZD_WTFSolid(CCalEntity* entity);

    // (end of footings, piles and type 512)

protected:
    // The companion caches (one map per solid service mode) and the trash
    // list; the view owns every solid in them.
    CModeSolidMap m_solids;
    std::vector<AcDbEntity*> m_trash;

private:
    void FreeTrash();
    // The walls and strip-top solids: the band of `width` centred between
    // the section points, from the cushion's bottom to the floor height,
    // swept along the path; hidden. Null when it cannot be made.
    AcDbEntity* CreateTTJ_TopBand(CCalEntity* strip, const AcGePoint3d& left, const AcGePoint3d& right,
                                  double width, AcDbPolyline* path);
    // A trench variant of the last excavation item.
    AcDbEntity* CreateTTJ_WTFVariant(CCalEntity* strip, int sideKind, bool sloped, int fromBottom);
};
