/*
 * Default transporter for derived classes to override: reading, creating and deleting components
 * report 0, while the validity check and the show and upgrade hooks report 1 without acting.
 */
#include "CmdCore/CTransportProp.h"

IMPLEMENT_DYNAMIC(CTransportProp, CObject)

int CTransportProp::GetComProps(const AcDbObjectId&, CPropVariants&) { return 0; }
int CTransportProp::CreateCom(const CPropVariants&, AcDbObjectId&) { return 0; }
int CTransportProp::DeleteComs(const AcDbObjectIdArray&) { return 0; }
int CTransportProp::CheckLogicalValid(const AcDbObjectId&) { return 1; }
int CTransportProp::ActOnShowGJ(const AcDbObjectIdArray&) { return 1; }
int CTransportProp::UpgradeByWall(const AcDbObjectIdArray&) { return 1; }
