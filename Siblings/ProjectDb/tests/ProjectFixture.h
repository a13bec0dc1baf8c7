// Test surroundings: a fresh project, or a private copy of the sample
// project, opened as the process's project.
#pragma once

#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// Component ids of the sample House, in the generator's order.
inline constexpr int kConcreteWall = 102, kBrickWall = 103, kColumn = 104, kBeam = 105, kSlab = 106,
                     kDoor = 107, kWindow = 108, kStrip = 109, kFinish = 110, kColumn2 = 111,
                     kZeroWall = 114, kStairRun = 115, kApron = 116, kStep = 117,
                     kWallFace = 118, kBayWindow = 119,
                     kCeiling = 120, kInsulation = 121, kRoof = 122,
                     kDrain = 140, kBalcony = 141, kBuildingArea = 150;

class ProjectTest : public ::testing::Test {
protected:
    void TearDown() override { CloseAll(); }

    static void CloseAll()
    {
        CSLComponentManager::Release();
        CConnectManager::Release();
    }

    // A new empty project in a folder of its own.
    std::filesystem::path OpenFreshProject(const char* name = "project")
    {
        folder = qntest::MakeDir(name);
        EXPECT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1)
            << CConnectManager::Instance()->GetLastError();
        return folder;
    }

    // A copy of the sample project House.
    std::filesystem::path OpenHouse()
    {
        folder = qntest::MakeDir("house");
        std::filesystem::copy_file(QN_HOUSE_DB, folder / CConnectManager::ProjectFileName);
        EXPECT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1)
            << CConnectManager::Instance()->GetLastError();
        return folder;
    }

    static CConnect_sqlite* Db() { return CConnectManager::Instance()->GetConnectCtrl(); }

    static long long Count(const std::string& table)
    {
        long long n = -1;
        Db()->QueryInt("SELECT count(*) FROM \"" + table + "\"", {}, n);
        return n;
    }

    CSLComponentManager* Registry() { return CSLComponentManager::Instance(); }

    std::filesystem::path folder;
};
