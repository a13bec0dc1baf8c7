#pragma once
// The model view of beams: the body swept along the beam's (extended) path,
// the companion solids the rules ask for, kept by name per solid service
// mode, and the trash list of solids kept for later deletion.
#include <string>
#include <vector>

#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewGrider : public CModelView {
    DECLARE_DYNCREATE(CModelViewGrider)
public:
    CModelViewGrider();
    ~CModelViewGrider() override;

    // Deletes the trash list's solids and empties it, then the base's trash.
    void ClearModelViewTrash() override;
    // Frees the mode-1 companions, the trash list, the other-mode
    // companions, then the base's solids.
    void ReleaseSolids() override;

    // --- beam body, lintel and display ---
    // Extends the beam's path at its junctions (once per component), then
    // builds the body: the section swept along the path, cut at the
    // haunches. 1 when a body was handed over, else 0.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // With a show mode set: the body as the base hands it over, then every
    // companion solid and the trash list, visible ones coloured by block on
    // the type's 3D layer (the caller's from then on), invisible ones
    // deleted; the maps and the list end empty. Show mode 0 moves nothing.
    // Always 1.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;
    // The base's: the body only, the companions stay as they are.
    void ShowModelViewEntity() override;
    int SetMultiFloor(double height) override;

    // The lintel solid of the current mode ("m_GuoLiangSolid"), built on the
    // first request and kept by the view, a null result included; the
    // calculating entity is not consulted.
    AcDbEntity* GetLintelSolid(CCalEntity* calculating);
    // (end of beam body, lintel and display)

    // --- formwork templates ---
    // The formwork templates of the current solid mode, kept by the view:
    // the side template ("侧面实体模版") and the bottom template
    // ("底面实体模版"), built when the side key is missing. Both outputs are
    // set null first and stay null for a template that is absent. Always 1.
    int GetMoBanSolids(CCalEntity* beam, AcDbEntity*& side, AcDbEntity*& bottom);
    // Builds both templates from the beam's own section, path and edge
    // attribute and stores them; nothing is stored when a step fails (the
    // failing step reports with code 1000 where it has a message), nor when
    // the current mode holds its templates already.
    void CreateMoBanSolids(CCalEntity* beam);
    // (end of formwork templates)

    // --- cushion, brick mould and tamping ---
    // Companion solids of a foundation beam, built from the owner's items and
    // properties on first request in the current solid mode and kept by the
    // view under their names (a null result is kept too). The calculating
    // entity is not consulted.
    // The cushion, every layer widened by its outward width ("垫层实体").
    AcDbEntity* GetCushionSolid(CCalEntity* calcEntity, CCalEntity* owner);
    // The cushion of the beam's own width, all layers in one block
    // ("垫层实体无扩张").
    AcDbEntity* GetCushionSolidNoExtend(CCalEntity* owner);
    // The brick mould walls beside the beam and, under rule 2028, across
    // its ends ("砖台模实体").
    AcDbEntity* GetBrickMouldSolid(CCalEntity* calcEntity, CCalEntity* owner);
    // The tamping face on the soil under the cushion ("原土打夯实体").
    AcDbEntity* GetTampingSolid(CCalEntity* calcEntity, CCalEntity* owner);
    // (end of cushion, brick mould and tamping)

    // --- excavation and shoring ---
    // The excavation that the item's first rule asks for (1021, 1041 the
    // trench of the beam's width, with the cushion when rule 1026 stands
    // before any 1027; 1022, 1042 the trench with its working face; 1023,
    // 1040, 1043 the sloped excavation; 1044 the trench of the cushion's
    // width), kept by the view as the getters above. Builds the owner's body
    // first. Another rule, an item without rules (named by its id and
    // name) or no item is reported (code 1000) on every call and gives null,
    // nothing kept.
    AcDbEntity* GetNormalWTFModelView(CCalEntity* calcEntity, class CCalItem* item, CCalEntity* owner);
    // The excavation (or, without an excavation item, the trench of the
    // beam's width) united with the shoring shell ("土方支护实体").
    AcDbEntity* GetShoringSolid(CCalEntity* calcEntity, CCalEntity* owner);
    // The owner's section band swept along its "path": from the cushion
    // bottom (`cushionDepth` below the path) up to the natural ground
    // (`depth` "至自然地坪标高", which also writes "WTFHeight" and "JCHeight"
    // once) or by the depth given, `width` beyond the section at the bottom
    // and sloped outward by `slope` per unit of rise. With `fromCushionBottom`
    // 0 the depth and slope start at the path's level over vertical sides down
    // to the cushion bottom. With `cutTop` 1 the top is cut level at the
    // depth. A new solid for the caller, or null (no floor or ground level,
    // no depth, no rise or a failed sweep).
    AcDbEntity* CreateEarthworkPathSolid(CCalEntity* owner, const std::string& depth, double width,
                                         double cushionDepth, double slope, int fromCushionBottom, int cutTop);
    // The shell of the thickness around the excavation: the sweep widened by
    // the thickness less the sweep itself (the subtraction is not checked).
    // A new solid for the caller, or null.
    AcDbEntity* CreateEarthworkShellSolid(CCalEntity* owner, const std::string& depth, double width,
                                          double cushionDepth, double slope, double thickness, int cutTop);
    // (end of excavation and shoring)

protected:
    CModeSolidMap m_companions;
    std::vector<AcDbEntity*> m_trash;

private:
    void FreeTrash();

    // --- private: beam body, lintel and display ---
    // The body solid (colour by block), or null.
    AcDbEntity* CreateBodySolid();
    // The lintel solid, or null.
    AcDbEntity* CreateLintelSolid();
    // (end of private: beam body, lintel and display)

    // --- private: formwork templates ---
    // (end of private: formwork templates)

    // --- private: cushion, brick mould and tamping ---
    // The builders behind the getters: a new solid (or face body) or null.
    AcDbEntity* CreateCushionSolid(CCalEntity* owner);
    AcDbEntity* CreateCushionSolidNoExtend(CCalEntity* owner);
    AcDbEntity* CreateBrickMouldSolid(CCalEntity* owner);
    AcDbEntity* CreateTampingSolid(CCalEntity* owner);
    // The owner's bag when the view's entity has a floor elevation, else
    // null; with `extended` the path extension's families are written first.
    CComProp* EarthworkBag(CCalEntity* owner, bool extended);
    // (end of private: cushion, brick mould and tamping)

    // --- private: excavation and shoring ---
    // The sweeps of the excavation kinds, coloured by block: a new solid or
    // null. The excavation and trench take the owner's first excavation
    // item (none: null), the shoring shell its first shoring item.
    AcDbEntity* CreateExcavationSolid(CCalEntity* owner);
    AcDbEntity* CreateTrenchSolid(CCalEntity* owner);
    AcDbEntity* CreateBeamTrenchSolid(CCalEntity* owner);
    AcDbEntity* CreateCushionTrenchSolid(CCalEntity* owner);
    AcDbEntity* CreateShoringShellSolid(CCalEntity* owner);
    // The excavation sweep from the item's parameters, slope or not.
    AcDbEntity* CreateItemExcavation(CCalEntity* owner, bool sloped);
    // The sweep to the natural ground without slope, beyond the section by
    // the cushion's outward width when `cushionWide`, else not at all.
    AcDbEntity* CreateGroundTrench(CCalEntity* owner, bool cushionWide);
    // 0 when rule 1026 stands in the item's rule list before any 1027, else 1.
    static int GetExcavationRuleFlag(class CCalItem* item);
    // The trench of the beam's width (flag 1) or its union with the widened
    // cushion (flag 0), kept under the flag's keys.
    AcDbEntity* GetFoundationBeamExcavationSolid(int flag, CCalEntity* owner);
    // (end of private: excavation and shoring)
};
