/*
 * Concrete commands on top of CGenCommand. Executing the edge command only checks that its
 * boundary and width lists fit together, and several hooks return a fixed result. Three classes
 * extend Clone: the base makes the object and copies the id and context, then the override adds
 * its own fields.
 */
#include "CmdCore/CGenCommandKinds.h"

#include "PartOps/PartOpsConst.h"

// The Clone overrides cast the base result statically, which holds only because each class has its
// own entry here and is created as itself.
IMPLEMENT_DYNCREATE(CGenCommandSelect, CGenCommand)
IMPLEMENT_DYNCREATE(CGenCommandDelete, CGenCommand)
IMPLEMENT_DYNCREATE(CGenCommandGetEdge, CGenCommand)
IMPLEMENT_DYNCREATE(CGenCommandChangeType, CGenCommand)
IMPLEMENT_DYNCREATE(CGenCommandGDTZ, CGenCommand)
IMPLEMENT_DYNCREATE(CGenCommandSBTG, CGenCommand)

// The names of the shared component properties.
const std::string CGenCommandChangeType::PARM_COMID = GjConst::PARM_COMID;
const std::string CGenCommandChangeType::PARM_OBJECTID = GjConst::PARM_OBJECTID;
const std::string CGenCommandChangeType::PARM_LINE_EDGE = GjConst::PARM_LINE_EDGE;
const std::string CGenCommandChangeType::PARM_LINE_STARTBG = GjConst::PARM_LINE_STARTBG;
const std::string CGenCommandChangeType::PARM_LINE_ENDBG = GjConst::PARM_LINE_ENDBG;
const std::string CGenCommandChangeType::PARM_LINE_TYPE = GjConst::PARM_LINE_TYPE;

int CGenCommandGetEdge::ModifyAreas()
{
    // One width per boundary: 3 ids with 3 widths give 1, 3 with 2 give 0, and so do two empty
    // lists.
    return !m_BoundaryIds.empty() && m_BoundaryIds.size() == m_Widths.size() ? 1 : 0;
}

int CGenCommandGetEdge::GetBaseLineStyle() { return m_nStyle; }

int CGenCommandGetEdge::Execute() { return ModifyAreas(); }

int CGenCommandChangeType::InitComId() { return 0; }

CGenCommand* CGenCommandChangeType::Clone()
{
    auto* copy = static_cast<CGenCommandChangeType*>(CGenCommand::Clone());
    if (copy) copy->m_nComId = m_nComId;
    return copy;
}

int CGenCommandGDTZ::InitGdtzValues() { return 0; }

CGenCommand* CGenCommandGDTZ::Clone()
{
    auto* copy = static_cast<CGenCommandGDTZ*>(CGenCommand::Clone());
    if (copy) {
        // A field added to this class must be copied here too, or clones lose it.
        copy->m_Names = m_Names;
        copy->m_Values = m_Values;
        copy->m_nFollow = m_nFollow;
    }
    return copy;
}

int CGenCommandSBTG::InitOwnEnts() { return 1; }

int CGenCommandSBTG::ActAfterSBTG(const AcDbObjectIdArray&) { return 1; }

CGenCommand* CGenCommandSBTG::Clone()
{
    auto* copy = static_cast<CGenCommandSBTG*>(CGenCommand::Clone());
    if (copy) {
        copy->m_BanIds = m_BanIds;
        copy->m_OwnEnts = m_OwnEnts;
    }
    return copy;
}
