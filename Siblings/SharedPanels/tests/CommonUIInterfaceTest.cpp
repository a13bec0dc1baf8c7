/*
 * Checks that short codes and full grade names both come out as names, that an unknown text comes
 * back unchanged, and that the instance can be released twice.
 */
#include "SharedPanels/CQnCommonUIInterface.h"

#include <gtest/gtest.h>

TEST(CommonUIInterface, GradeTextsConvertToTheirNames)
{
    CQnCommonUIInterface* ui = CQnCommonUIInterface::Instance();
    EXPECT_EQ(ui->ConvertSteelJb("C"), "HRB400");
    EXPECT_EQ(ui->ConvertSteelJb("CE"), "HRB400E");
    EXPECT_EQ(ui->ConvertSteelJb("HRB400"), "HRB400");  // a display text converts to itself
    EXPECT_EQ(ui->GetJbShowName("A"), "HPB300");
    EXPECT_EQ(ui->GetJbShowName("?"), "?");
    CQnCommonUIInterface::Release();
    CQnCommonUIInterface::Release();  // tolerates a missing instance
}
