/*
 * Checks that the product texts and pictures are read from the files in the config folder. The
 * texts come from an ini file: a table pairs each getter with its section and key, and one loop
 * reads, edits and deletes each key to show that nothing is cached. The pictures are loaded as an
 * icon and as a bitmap in several sizes. Both tests change or remove the files they use, so those
 * steps come after the checks that need the files intact.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PanelCore/SoftShowPicInfoOpr.h"
#include "PanelCore/SoftShowTextInfoOpr.h"
#include "TestKit/TestKit.h"
#include "Win/Paths.h"
#include "Win/Profile.h"

namespace {

using Getter = std::string (*)();

// The getters are static functions without parameters, so a plain function pointer is enough to
// call them from one loop.
struct TextCase {
    const char* section;
    const char* key;
    Getter get;
};

const TextCase kTexts[] = {
    {"SoftInfo", "FullSoftName", &CSoftShowTextInfoOpr::GetFullSoftName},
    {"SoftInfo", "SimSoftName", &CSoftShowTextInfoOpr::GetSimSoftName},
    {"SoftInfo", "LogName", &CSoftShowTextInfoOpr::GetCompanyLogName},
    {"CompanyInfo", "CompanyName", &CSoftShowTextInfoOpr::GetCompanyName},
    {"CompanyInfo", "CompanyTel", &CSoftShowTextInfoOpr::GetCompanyTel},
    {"CompanyInfo", "CompanyTelInfo", &CSoftShowTextInfoOpr::GetCompanyTelInfo},
    {"CompanyInfo", "CompanyURL", &CSoftShowTextInfoOpr::GetCompanyURL},
    {"ProjectFileDialog", "Filter", &CSoftShowTextInfoOpr::GetProjectFileDialog_Filter},
    {"ProjectFileDialog", "Ext", &CSoftShowTextInfoOpr::GetProjectFileDialog_Ext},
    {"ProjectFileDialog", "Txt", &CSoftShowTextInfoOpr::GetProjectFileDialog_SoftTxt},
    {"ProjectZip", "Filter", &CSoftShowTextInfoOpr::GetProjectZip_Filter},
};

TEST(SoftShowTextInfoOpr, EveryGetterReadsItsKeyAtEachCall)
{
    const std::string ini = CSoftShowTextInfoOpr::GetConfigFilePath();
    EXPECT_EQ(qnwin::ResolvePath(ini), (qntest::DataHome() / "config" / "config.ini").string());
    EXPECT_EQ(CSoftShowTextInfoOpr::GetSimSoftName(), "QN Quantity");
    for (const TextCase& c : kTexts) {
        // The installation's own text first, then an edit, then no key.
        EXPECT_EQ(c.get(), GetPrivateProfileString(c.section, c.key, "", ini)) << c.key;
        EXPECT_FALSE(c.get().empty()) << c.key;
        // Section and key are part of the new text, so a getter that reads a neighbouring key gets
        // a different string and fails.
        const std::string edited = std::string("新") + c.section + "." + c.key;
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, edited, ini));
        EXPECT_EQ(c.get(), edited);
        // A null value deletes the key; the getter must then return an empty text and not the one
        // it read before.
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, nullptr, ini));
        EXPECT_EQ(c.get(), "") << c.key;
    }

    // Filled beforehand so that the check fails if GetProjectVer() leaves either string untouched.
    std::string mainVer = "stale", subVer = "stale";
    CSoftShowTextInfoOpr::GetProjectVer(mainVer, subVer);
    EXPECT_EQ(mainVer, "1");
    EXPECT_EQ(subVer, "0");
    // Comes last, because the checks above need the file. Without it a getter returns an empty
    // text.
    std::filesystem::remove(qnwin::ResolvePath(ini));
    EXPECT_EQ(CSoftShowTextInfoOpr::GetFullSoftName(), "");
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP b{};
    // A null or invalid handle yields 0 x 0, so a failed load shows up as a wrong size.
    if (!GetObject(bitmap, sizeof b, &b)) return {0, 0};
    return {b.bmWidth, b.bmHeight};
}

TEST(SoftShowPicInfoOpr, LoadsThePicturesOfTheInstallation)
{
    HICON icon = CSoftShowPicInfoOpr::GetSoftLogIcon(nullptr);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(BitmapSize(info.hbmColor).cx, 32);
    DestroyIcon(icon);

    // Right and bottom are used as width and height, without subtracting left and top: (10, 10,
    // 110, 60) gives 110 x 60 and not 100 x 50. A zero is replaced for each direction on its own,
    // so 40 and 0 give 40 x 48.
    struct Case {
        CRect rect;
        LONG width, height;
    } cases[] = {
        {CRect(10, 10, 110, 60), 110, 60},  // right and bottom give the size
        {CRect(0, 0, 0, 0), 96, 48},        // the file's own size
        {CRect(0, 0, 40, 0), 40, 48},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = CSoftShowPicInfoOpr::GetSoftLogBit(nullptr, c.rect);
        ASSERT_NE(bitmap, nullptr);
        SIZE size = BitmapSize(bitmap);
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
        // Each call returns a new bitmap that the caller has to free, as with the icon above.
        DeleteObject(bitmap);
    }

    std::filesystem::remove(qntest::DataHome() / "config" / "SoftLogBit.bmp");
    EXPECT_EQ(CSoftShowPicInfoOpr::GetSoftLogBit(nullptr, CRect()), nullptr);
    // Ten bytes end inside the first directory entry of an icon file, so there is no image to load
    // and the result must be null.
    std::filesystem::resize_file(qntest::DataHome() / "config" / "SoftLogIcon.ico", 10);
    EXPECT_EQ(CSoftShowPicInfoOpr::GetSoftLogIcon(nullptr), nullptr);
}

}  // namespace
