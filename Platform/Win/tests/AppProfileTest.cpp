#include "Win/AppProfile.h"

#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(AppProfile, PerUserIniUnderTheConfigHome)
{
    EXPECT_FALSE(qnwin::SetProfileAppName(""));
    EXPECT_FALSE(qnwin::SetProfileAppName("../evil"));
    ASSERT_TRUE(qnwin::SetProfileAppName("QnSuiteTest"));
    EXPECT_TRUE(qnwin::SetProfileAppName("QnSuiteTest"));  // the same name again
    EXPECT_FALSE(qnwin::SetProfileAppName("Other"));       // set once
    EXPECT_EQ(qnwin::ProfileAppName(), "QnSuiteTest");

    const auto file = qntest::ConfigHome() / "QnSuiteTest" / "QnSuiteTest.ini";
    EXPECT_EQ(qnwin::ProfileFilePath(), file.string());

    EXPECT_EQ(qnwin::GetProfileString("Settings", "Last", "none"), "none");
    EXPECT_EQ(qnwin::GetProfileInt("Window", "Left", -1), -1);
    ASSERT_TRUE(qnwin::WriteProfileString("Settings", "Last", "工程1"));
    ASSERT_TRUE(qnwin::WriteProfileInt("Window", "Left", -120));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(qnwin::GetProfileString("settings", "LAST"), "工程1");
    EXPECT_EQ(qnwin::GetProfileInt("Window", "Left", 0), -120);

    ASSERT_TRUE(qnwin::WriteProfileString("Settings", "Last", nullptr));
    EXPECT_EQ(qnwin::GetProfileString("Settings", "Last", "gone"), "gone");
    ASSERT_TRUE(qnwin::WriteProfileString("Window", nullptr, nullptr));
    EXPECT_EQ(qnwin::GetProfileInt("Window", "Left", 5), 5);
}
