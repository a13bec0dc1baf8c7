// The product's texts (names, version, company data, file-dialog texts),
// read from the installation's config/config.ini at every call, so an edited
// file shows at once. A missing file, section or key gives an empty text.
#pragma once

#include <string>

class CSoftShowTextInfoOpr {
public:
    CSoftShowTextInfoOpr() = default;
    CSoftShowTextInfoOpr(const CSoftShowTextInfoOpr&) = default;
    CSoftShowTextInfoOpr& operator=(const CSoftShowTextInfoOpr&) = default;
    virtual ~CSoftShowTextInfoOpr() = default;

    // The full path of config.ini below the data folder.
    static std::string GetConfigFilePath();

    // [SoftInfo] MainVer and SubVer.
    static void GetProjectVer(std::string& mainVer, std::string& subVer);
    static std::string GetFullSoftName();     // [SoftInfo] FullSoftName
    static std::string GetSimSoftName();      // [SoftInfo] SimSoftName
    static std::string GetCompanyLogName();   // [SoftInfo] LogName

    static std::string GetCompanyName();      // [CompanyInfo] CompanyName
    static std::string GetCompanyTel();       // [CompanyInfo] CompanyTel
    static std::string GetCompanyTelInfo();   // [CompanyInfo] CompanyTelInfo
    static std::string GetCompanyURL();       // [CompanyInfo] CompanyURL

    static std::string GetProjectFileDialog_Filter();   // [ProjectFileDialog] Filter
    static std::string GetProjectFileDialog_Ext();      // [ProjectFileDialog] Ext
    static std::string GetProjectFileDialog_SoftTxt();  // [ProjectFileDialog] Txt
    static std::string GetProjectZip_Filter();          // [ProjectZip] Filter
};
