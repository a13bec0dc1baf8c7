#pragma once
// Property loader of foundations (501-509, 512). The foundation kinds come
// from three transport modules: strip foundations (501, 502) from the wall
// module, rafts (507) from the slab module, the others from the column
// module. The loader adds what the foundation model view and rules need and
// the transport does not give:
//  - 501, 502: "HasNewPolyLine" = 0 once the transport succeeded (the rules
//    build a strip foundation's extended path once and mark it there);
//  - 502 drawn as a strip-footing entity: its side edges "LeftBxOfTiaoJi"
//    and "RightBxOfTiaoJi" (two vertices, an arc side keeps its bulge) and,
//    with both, the straight closing edges "BeginBxOfTiaoJi" and
//    "EndBxOfTiaoJi" of the ends the footing closes;
//  - 507: "v_JMDir", the running direction of the outline "JMPOLY", and
//    "JMPOLY_Old", a copy of the outline as loaded;
//  - 508: "PI_JMPath", the section outline placed by "mat_trans".
// It also keeps a raft's edge-relation records, which the foundation rules
// build once per component.
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/ComProp.h"

class CCalEntity;

class CComPropBase : public CComProp {
    DECLARE_DYNCREATE(CComPropBase)
public:
    // One straight piece of a raft edge that the raft shares with a
    // neighbouring raft, with the variable-section data at that piece.
    class CMTJRelationBian {
    public:
        CMTJRelationBian() = default;
        // Copies every field; the neighbour pointers of the copy still point
        // to the records of the list.
        CMTJRelationBian(const CMTJRelationBian&) = default;
        CMTJRelationBian& operator=(const CMTJRelationBian&) = default;
        // Forgets the neighbours; frees nothing.
        virtual ~CMTJRelationBian();

        CGeBorder m_Border;                      // the shared piece, bulge 0
        int m_iBJMFlag = 0;                      // 1 top step, 2 bottom transition
        double m_dTopCD = 0.0;                   // top length (mm)
        double m_dBottomCD = 0.0;                // bottom length (mm)
        double m_dBJMAng = 0.0;                  // transition angle from the vertical (rad)
        CMTJRelationBian* m_pPreBian = nullptr;  // the record touching the begin; not owned
        CMTJRelationBian* m_pNextBian = nullptr; // the record touching the end; not owned
        CCalEntity* m_pRelEntity = nullptr;      // the neighbouring raft; not owned
        double m_dMaxALength = 0.0;              // the neighbour's largest slope run (mm)
        AcGeVector3d m_vOutDir;                  // the shared edge's direction × Z
    };

    CComPropBase() = default;
    // Deletes the relation records and their list.
    ~CComPropBase() override;
    CComPropBase(const CComPropBase&) = delete;
    CComPropBase& operator=(const CComPropBase&) = delete;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;

    // The raft's edge relations: null until the foundation rules create the
    // list; the loader owns the list and every record in it.
    std::vector<CMTJRelationBian*>* m_pArrMTJRelationBian = nullptr;
    // 1 once the list is complete (the rules then skip building it).
    int m_iMTJRelationInit = 0;
};
