/*
 * Answers both grade questions with the same GradeInfo name lookup, through one instance made on
 * first use.
 */
#include "SharedPanels/CQnCommonUIInterface.h"

#include "GradeInfo/GradeInfo.h"

CQnCommonUIInterface* CQnCommonUIInterface::s_instance = nullptr;

CQnCommonUIInterface* CQnCommonUIInterface::Instance()
{
    if (!s_instance) s_instance = new CQnCommonUIInterface();
    return s_instance;
}

void CQnCommonUIInterface::Release()
{
    // Deleting null does nothing, so a second Release is harmless.
    delete s_instance;
    s_instance = nullptr;
}

std::string CQnCommonUIInterface::ConvertSteelJb(const std::string& grade) const
{
    return qnregopr::GetGjName(grade);
}

std::string CQnCommonUIInterface::GetJbShowName(const std::string& grade) const
{
    return qnregopr::GetGjName(grade);
}
