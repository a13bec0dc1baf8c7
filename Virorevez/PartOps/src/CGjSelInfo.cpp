#include "PartOps/CGjSelInfo.h"

#include "CadGlue/QnFun.h"
#include "PartOps/QnConfig.h"

CGjSelInfo::~CGjSelInfo()
{
    if (IsUnion() && QnConfig::Instance()->GetValueB(QnConfig::KN_Debug, QnConfig::VN_bEraseTagId, true))
        QnFun::ent::Erase(m_objId, true);
    for (CGjSelInfo* child : m_children)
        delete child;
    m_children.clear();
}

void CGjSelInfo::SetUnionArray(const std::vector<CGjSelInfo*>& children)
{
    for (CGjSelInfo* child : children)
        if (child)
            m_children.push_back(child);
}

int CGjSelInfo::GetUnionArray(std::vector<CGjSelInfo*>& children) const
{
    if (!IsUnion())
        return 0;
    children.insert(children.end(), m_children.begin(), m_children.end());
    return 1;
}
