#pragma once
// The model view of beams. Its body comes with the beam's own builders; here
// the companion solids kept by name per solid service mode, and the trash
// list of solids kept for later deletion.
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

    // The beam's lintel solid of the current mode (the view keeps it); null
    // when the beam has none.
    AcDbEntity* GetLintelSolid(CCalEntity* owner);

    // The beam's formwork templates for the current solid mode, kept by the
    // view: the side template ("侧面实体模版") and the bottom template
    // ("底面实体模版"); both set null first. Returns 1.
    int GetMoBanSolids(CCalEntity* beam, AcDbEntity*& side, AcDbEntity*& bottom);

    // --- beam body, lintel and display ---
    // (end of beam body, lintel and display)

    // --- formwork templates ---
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
    // (end of private: beam body, lintel and display)

    // --- private: formwork templates ---
    // (end of private: formwork templates)

    // --- private: cushion, brick mould and tamping ---
    // (end of private: cushion, brick mould and tamping)

    // --- private: excavation and shoring ---
    // (end of private: excavation and shoring)
};
