#pragma once
// The model view of beams: the body swept along the beam's (extended) path,
// the companion solids the rules ask for, kept by name per solid service
// mode, and the trash list of solids kept for later deletion.
#include <string>
#include <utility>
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
    // failing step reports with code 1000 where it has a message).
    void CreateMoBanSolids(CCalEntity* beam);
    // (end of formwork templates)

    // --- cushion, brick mould and tamping ---
    // (end of cushion, brick mould and tamping)

    // --- excavation and shoring ---
    // (end of excavation and shoring)

protected:
    CModeSolidMap m_companions;
    std::vector<AcDbEntity*> m_trash;

private:
    void FreeTrash();

    // --- private: beam body, lintel and display ---
    // The current mode's solid under the key; when the map has no entry for
    // it, build() makes it and the result is stored, null included, so it
    // is not built again until the map is emptied.
    template <class Build>
    AcDbEntity* KeptCompanion(const std::string& key, Build&& build)
    {
        CModeSolidMap::Map& map = CEntityFactory::GetMode() == 1 ? m_companions.Mode1() : m_companions.OtherModes();
        if (auto it = map.find(key); it != map.end()) return it->second;
        AcDbEntity* solid = std::forward<Build>(build)();
        map[key] = solid;
        return solid;
    }
    // The body solid (colour by block), or null.
    AcDbEntity* CreateBodySolid();
    // The lintel solid, or null.
    AcDbEntity* CreateLintelSolid();
    // (end of private: beam body, lintel and display)

    // --- private: formwork templates ---
    // (end of private: formwork templates)

    // --- private: cushion, brick mould and tamping ---
    // (end of private: cushion, brick mould and tamping)

    // --- private: excavation and shoring ---
    // (end of private: excavation and shoring)
};
