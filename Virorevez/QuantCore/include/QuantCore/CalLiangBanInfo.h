#pragma once
// The beam-slab conversion: the user marks slabs and the beams that go with
// them as converted; the drawing objects get the conversion flag, their rows
// in the current floor's result table get gjmode 1, and the volumes and areas
// of the beams and of the slabs are summed from the results of the last
// calculation run. Other modules read the sums and the chosen handles back
// and can undo a conversion, by picking again or by handle lists.
#include <string>
#include <vector>

#include "Host/AcDbObjectId.h"

class CCalLiang_BanInfo {
public:
    // Created on first use; released by Release or when the library unloads.
    static CCalLiang_BanInfo* Instance();
    static void Release();

    CCalLiang_BanInfo(const CCalLiang_BanInfo&) = delete;
    CCalLiang_BanInfo& operator=(const CCalLiang_BanInfo&) = delete;

    // Picks slabs and beams and converts them: 1 converted, 0 cancelled,
    // refused (an object already converted) or failed.
    int DoCalLiang_Ban();

    // The sums of the last conversion: m3 and m2.
    void GetCalResult(double& beamVolume, double& beamArea, double& slabVolume, double& slabArea) const;
    // Copies of the handle texts of the last conversion. Always 1.
    int GetLiang_BanChooseHandle(std::vector<std::string>& beams, std::vector<std::string>& slabs) const;

    // Undo by picking: 1 undone, 0 when a pick failed. The stored outcome of
    // the last conversion is kept.
    int UnSelectZSGJ();
    // Undo by handle texts; the row marks are reset whether or not the
    // objects are found. Always 1.
    int UnSelectZSGJ(const std::vector<std::string>& beams, const std::vector<std::string>& slabs);

protected:
    CCalLiang_BanInfo() = default;
    virtual ~CCalLiang_BanInfo() = default;

private:
    int AutoSelectBan_Liang(const AcDbObjectIdArray& slabs, AcDbObjectIdArray& beams);
    int UserSelectLiang(AcDbObjectIdArray& beams);
    int CalLiang_BanZS(const AcDbObjectIdArray& beams, const AcDbObjectIdArray& slabs);
    int GetResultDataCalArr(int comType, const std::vector<std::string>& handles, std::vector<int>& comIds,
                            std::vector<std::string>& units, std::vector<std::string>& formulas);
    int GetCalInfoValue(int comType, const std::vector<int>& comIds, const std::vector<std::string>& units,
                        const std::vector<std::string>& formulas, double& volume, double& area);
    int ReResultGJToNormal(int comType, const std::vector<std::string>& handles);

    static CCalLiang_BanInfo* s_instance;

    double m_beamVolume = 0.0;
    double m_beamArea = 0.0;
    double m_slabVolume = 0.0;
    double m_slabArea = 0.0;
    std::vector<std::string> m_beamHandles;
    std::vector<std::string> m_slabHandles;
};
