#pragma once
// The families of generic component commands. A module derives its
// commands from one of them; the framework creates them by run-time class
// name and fills or reads the members of their family.
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "CmdCore/CGenCommand.h"
#include "Host/AcGeDefs.h"

// Picks one component and publishes its values into the context.
class CGenCommandSelect : public CGenCommand {
    DECLARE_DYNCREATE(CGenCommandSelect)
};

// Deletes the picked component.
class CGenCommandDelete : public CGenCommand {
    DECLARE_DYNCREATE(CGenCommandDelete)
};

// Works on boundary lines with the width of each: the subclass fills the
// two lists in Execute, the base then forms and modifies the areas.
class CGenCommandGetEdge : public CGenCommand {
    DECLARE_DYNCREATE(CGenCommandGetEdge)
public:
    // 1 when the lists are parallel and not empty (the areas can be formed).
    virtual int ModifyAreas();
    // The kind of boundary lines asked for (set by the framework).
    virtual int GetBaseLineStyle();
    void SetBaseLineStyle(int style) { m_nStyle = style; }
    // ModifyAreas.
    int Execute() override;

    AcDbObjectIdArray m_BoundaryIds;
    AcGeDoubleArray m_Widths;

protected:
    int m_nStyle = 0;
};

// Turns the picked component into one of another kind: the subclass puts
// the parameters the new component is built from into m_Params.
class CGenCommandChangeType : public CGenCommand {
    DECLARE_DYNCREATE(CGenCommandChangeType)
public:
    // Takes the component id of the command's object: the base, none (0).
    virtual int InitComId();
    CGenCommand* Clone() override;

    static const std::string PARM_COMID;
    static const std::string PARM_OBJECTID;
    static const std::string PARM_LINE_EDGE;
    static const std::string PARM_LINE_STARTBG;
    static const std::string PARM_LINE_ENDBG;
    static const std::string PARM_LINE_TYPE;

    CPropVariants m_Params;
    int m_nComId = -1;
};

// Elevation adjustment: the subclass offers named elevations with their
// values and a follow flag (1 when every one follows the component), and
// writes back the values handed to Execute in the same order.
class CGenCommandGDTZ : public CGenCommand {
    DECLARE_DYNCREATE(CGenCommandGDTZ)
public:
    virtual int InitGdtzValues();
    CGenCommand* Clone() override;

    std::vector<std::string> m_Names;
    AcGeDoubleArray m_Values;
    int m_nFollow = 1;
};

// Slab follow: the framework finds the slabs over the component (m_BanIds)
// and the subclass sets its top from them in Execute.
class CGenCommandSBTG : public CGenCommand {
    DECLARE_DYNCREATE(CGenCommandSBTG)
public:
    // Lists the component's own entities (m_OwnEnts): the base, none (1).
    virtual int InitOwnEnts();
    // After the adjustment, with the entities made by it: 1.
    virtual int ActAfterSBTG(const AcDbObjectIdArray& ids);
    // 1 when one slab covers the component.
    int IsSingleGJSBTG() const { return m_BanIds.size() == 1 ? 1 : 0; }
    CGenCommand* Clone() override;

    AcDbObjectIdArray m_BanIds;
    AcDbObjectIdArray m_OwnEnts;
};
