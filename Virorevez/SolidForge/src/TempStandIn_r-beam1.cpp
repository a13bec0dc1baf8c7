// Stand-ins for members that other work brings: they do nothing and fail.
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/ModelViewGrider.h"

int CCalAlgMethodGirder::CreateNewPathPolyLine(CCalEntity*) { return 1; }

int CCalAlgMethodGirder::CalMoBanFaces(CCalEntity*, CCalItem*, int, std::vector<AcDbEntity*>&) { return 0; }

int CCalAlgMethodGirder::CalVerticalFace(CCalEntity*, CCalItem*, int, AcDbEntity*&) { return 0; }

AcDbEntity* CModelViewGrider::GetLintelSolid(CCalEntity*) { return m_companions.Get("m_GuoLiangSolid"); }
