#include "QuantCore/FloorInfoManager.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "ClassLib/StrUtil.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/ProjectTables.h"
#include "QuantCore/CalEntity.h"
#include "TableCache/CSQLDataSet.h"
#include "ToolChest/QnMfcFun.h"

namespace {
// The leading number of a name, fraction included (0 without one).
double FloorNameNumber(const std::string& name) { return std::atof(name.c_str()); }
// Its integer part, as the C library's integer conversion reads it, held to
// the int range (a longer number does not wrap to a small floor number).
int FloorNameInt(const std::string& name) { return qnstr::Atoi(name); }
// A floor height in millimetres; a text that gives no finite number counts
// as no height, so that no elevation above it becomes infinite or NaN.
double FloorHeight(const std::string& text)
{
    const double h = std::atof(text.c_str());
    return std::isfinite(h) ? h : 0.0;
}
// The integer of a range bound: the text before its first "." when it has one.
int FloorRangeBound(const std::string& part)
{
    const auto dot = part.find('.');
    return FloorNameInt(dot == std::string::npos ? part : part.substr(0, dot));
}
}  // namespace

CFloorInfoManager::~CFloorInfoManager() { Clear(); }

void CFloorInfoManager::Clear()
{
    for (SFloorInfo* info : m_Floors) delete info;
    m_Floors.clear();
}

int CFloorInfoManager::AddFloorInfo(SFloorInfo* info)
{
    if (!info) return 0;
    const double n = FloorNameNumber(info->strFloorName);
    if (std::fabs(n) < 0.0001) {
        m_Floors.insert(m_Floors.begin(), info);
        return 1;
    }
    for (auto it = m_Floors.begin(); it != m_Floors.end(); ++it) {
        const double d = FloorNameNumber((*it)->strFloorName);
        if (d != 0 && d > n) {
            m_Floors.insert(it, info);
            return 1;
        }
        if (std::fabs(n - d) < 0.0001) {
            SL_UIFunction::QNMessageBox("出现楼层重名!", "", 0);
            delete info;
            return 0;
        }
    }
    m_Floors.push_back(info);
    return 1;
}

int CFloorInfoManager::AddFloorRange(std::vector<SFloorInfo*>& range)
{
    // One merge pass over the list, as inserting the records one by one
    // would place them: a range's numbers ascend, so each one goes after
    // where the one before it went.
    std::vector<SFloorInfo*> merged, unnumbered;
    merged.reserve(m_Floors.size() + range.size());
    std::size_t next = 0;
    for (std::size_t r = 0; r < range.size(); ++r) {
        SFloorInfo* info = range[r];
        const double n = FloorNameNumber(info->strFloorName);
        if (std::fabs(n) < 0.0001) {
            unnumbered.insert(unnumbered.begin(), info);
            continue;
        }
        bool duplicate = false;
        for (; next < m_Floors.size(); ++next) {
            const double d = FloorNameNumber(m_Floors[next]->strFloorName);
            if (d != 0 && d > n) break;
            if (std::fabs(n - d) < 0.0001) {
                duplicate = true;
                break;
            }
            merged.push_back(m_Floors[next]);
        }
        if (duplicate) {
            // The records before it are in, it and the rest are dropped.
            SL_UIFunction::QNMessageBox("出现楼层重名!", "", 0);
            for (std::size_t k = r; k < range.size(); ++k) delete range[k];
            range.clear();
            merged.insert(merged.end(), m_Floors.begin() + static_cast<std::ptrdiff_t>(next), m_Floors.end());
            unnumbered.insert(unnumbered.end(), merged.begin(), merged.end());
            m_Floors.swap(unnumbered);
            return 0;
        }
        merged.push_back(info);
    }
    range.clear();
    merged.insert(merged.end(), m_Floors.begin() + static_cast<std::ptrdiff_t>(next), m_Floors.end());
    unnumbered.insert(unnumbered.end(), merged.begin(), merged.end());
    m_Floors.swap(unnumbered);
    return 1;
}

int CFloorInfoManager::InitFloorInfo()
{
    using Fields = CProject_FloorTable::CFieldInfo;
    Clear();
    m_bElevations = false;
    std::unique_ptr<CSQLDataSet> rows(CAccessProject_FloorTable().GetSortDataSet());
    const int count = rows ? rows->GetRowCount() : 0;
    for (int row = 1; row <= count; ++row) {
        const std::string name = rows->GetAsString(Fields::lcmc, row);
        const int id = rows->GetAsInteger(Fields::id, row);
        const double height = FloorHeight(rows->GetAsString(Fields::cg, row));
        if (name.find('~') != std::string::npos) {
            std::vector<std::string> parts;
            QnMfc::Fun::SplitCString(name, "~", parts);
            const std::string a = parts.size() > 0 ? parts[0] : std::string();
            const std::string b = parts.size() > 1 ? parts[1] : std::string();
            const int s = FloorRangeBound(a);
            const int e = FloorRangeBound(b);
            // A range stands for floors the floor table can number.
            const int limit = CAccessProject_FloorTable::MaxFloorNumber;
            if (s >= e || s < -limit || e > limit) {
                SL_UIFunction::QNMessageBox("输入不合法", "", 0);
                return 0;
            }
            const auto dot = a.find('.');
            std::vector<SFloorInfo*> range;
            range.reserve(static_cast<std::size_t>(e - s + 1));
            for (int i = s; i <= e; ++i) {
                auto* info = new SFloorInfo{id, std::to_string(i), height, 0.0};
                if (dot != std::string::npos)
                    info->strFloorName = i == s ? a : i == e ? b : std::to_string(i) + a.substr(dot);
                range.push_back(info);
            }
            if (!AddFloorRange(range)) return 0;
        } else if (name.find('/') != std::string::npos) {
            std::vector<std::string> parts;
            QnMfc::Fun::SplitCString(name, "/", parts);
            for (const std::string& part : parts)
                if (!AddFloorInfo(new SFloorInfo{id, part, height, 0.0})) return 0;
        } else {
            const double elevation = id == 1 ? rows->GetAsFloat(Fields::ldmbg, row) / 1000.0 : 0.0;
            AddFloorInfo(new SFloorInfo{id, name, height, elevation});
        }
    }
    rows.reset();
    if (m_Floors.size() < 2) return 1;

    int k = -1;
    for (int i = 0; i < static_cast<int>(m_Floors.size()); ++i)
        if (m_Floors[i]->nFloorID == 1) {
            k = i;
            break;
        }
    if (k < 0) return 0;
    m_bElevations = true;

    // Every floor gets its elevation from the floors stacked below (or above)
    // it; a gap in the numbering is answered with 0 but stops no elevation,
    // since the display copies solids to the floors beyond the gap too.
    int numbered = 1;
    double base = m_Floors[k]->dFloorBG;
    int expected = 0;
    for (int i = k - 1; i >= 0; --i) {
        SFloorInfo* f = m_Floors[i];
        f->dFloorBG = base - f->dFloorHeight / 1000.0;
        base = f->dFloorBG;
        const int m = FloorNameInt(f->strFloorName);
        if (numbered && m != 1 && m != 0) {
            if (m == expected - 1) expected = m;
            if (m != expected) numbered = 0;
            expected = m;
        }
    }
    expected = FloorNameInt(m_Floors[k]->strFloorName);
    base = m_Floors[k]->dFloorBG + m_Floors[k]->dFloorHeight / 1000.0;
    for (int i = k + 1; i < static_cast<int>(m_Floors.size()); ++i) {
        SFloorInfo* f = m_Floors[i];
        f->dFloorBG = base;
        base += f->dFloorHeight / 1000.0;
        const int m = FloorNameInt(f->strFloorName);
        if (numbered && m != 1 && expected != 0) {
            if (m == expected + 1) expected = m;
            if (m != expected) numbered = 0;
            expected = m;
        }
    }
    return numbered;
}

void CFloorInfoManager::SetEntityFloorElevations(std::vector<CCalEntity*>* entities)
{
    if (!entities) return;
    InitFloorInfo();
    // When the build stopped before the elevations (no floor of id 1, a bad
    // row), an entity gets no copies rather than copies at elevation 0.
    const bool placed = m_bElevations;
    for (CCalEntity* entity : *entities) {
        if (!entity) continue;
        std::vector<double> further;
        bool first = true;
        for (const SFloorInfo* f : m_Floors) {
            if (!placed) break;
            if (f->nFloorID != entity->GetFloorID()) continue;
            if (first) {
                first = false;
                continue;
            }
            further.push_back(f->dFloorBG * 1000.0);
        }
        *entity->GetMFloorLDMBG() = further;
        int elevation = 0;
        if (CComsService::Instance()->GetFloorLDMBG(entity->GetComID(), elevation)) entity->SetFloorLDMBG(elevation);
    }
}

int CFloorInfoManager::GetFloorElevations(int floorId, std::vector<double>& out)
{
    InitFloorInfo();
    for (const SFloorInfo* f : m_Floors)
        if (f->nFloorID == floorId) out.push_back(f->dFloorBG * 1000.0);
    double ground = 0.0;
    return CAccessProject_FloorTable().GetFloorLDMBG(floorId, ground) ? 1 : 0;
}
