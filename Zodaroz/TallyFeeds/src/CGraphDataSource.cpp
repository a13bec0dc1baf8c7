#include "TallyFeeds/CGraphDataSource.h"

#include "ClassLib/StructuredException.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PanelCore/UIFunction.h"
#include "TableCache/NDataField.h"
#include "TableCache/NDataModelDataSet.h"
#include "Win/System.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A figure no number holds: a sum beyond the range of doubles ends as an
// infinity, or as "nan" when two of them meet. It is not served as a
// figure.
struct FigureOutOfRange : std::range_error {
    using std::range_error::range_error;
};

bool OutOfRangeText(const std::string& text)
{
    return text == "inf" || text == "-inf" || text == "nan" || text == "-nan";
}

// Names the first figure of the sets that is out of range (set, row and
// column), so that the report says which sum could not be made.
void CheckFigures(const std::vector<std::string>& names, const std::vector<NDataModelDataSet*>& sets)
{
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const NDataModelDataSet* set = sets[i];
        if (!set) continue;
        for (int f = 0; f < set->GetFieldCount(); ++f) {
            const NDataField* field = set->GetField(f);
            const int type = field->GetFieldType();
            const bool real = type == NFT_Double;
            // Figures are doubles or texts; counts cannot overflow into an
            // infinity, and a blob holds no figure.
            if (!real && ((type != NFT_Text && type != NFT_FixedText) || field->IsUpdateAsBlobFiled())) continue;
            for (int r = 1; r <= set->GetRowCount(); ++r) {
                if (real ? std::isfinite(set->GetAsFloat(f, r)) : !OutOfRangeText(set->GetAsString(f, r))) continue;
                throw FigureOutOfRange(fmt::format("the sum {} of row {} of the set {} is beyond the range of numbers",
                                                   set->GetFieldName(f), r, names[i]));
            }
        }
    }
}

}  // namespace

CGraphDataSource::CGraphDataSource() = default;

CGraphDataSource::~CGraphDataSource()
{
    Reset();
}

NDataModelDataSet* CGraphDataSource::GetDataSet(std::string name)
{
    if (!m_bFilled) {
        try {
            CreateDataSets();
            FillDataSets();
            CheckFigures(m_arrNames, m_arrDataSets);
        } catch (const CStructuredException&) {
            Reset();
            throw;
        } catch (const FigureOutOfRange& e) {
            Reset();
            UIFunction::QNMessageBox(fmt::format("获取数据源 {} 出错: {}", name, e.what()), "", 0);
        } catch (...) {
            // A half-built source is dropped, not served: the next request
            // builds it again.
            Reset();
            UIFunction::QNMessageBox(fmt::format("获取数据源 {} 出错", name), "", 0);
        }
    }
    for (std::size_t i = 0; i < m_arrNames.size(); ++i)
        if (m_arrNames[i] == name) return m_arrDataSets[i];
    return nullptr;
}

NDataModelDataSet* CGraphDataSource::FindDataSet(std::string name)
{
    return CGraphDataSource::GetDataSet(std::move(name));
}

void CGraphDataSource::Reset()
{
    m_bFilled = 0;
    for (NDataModelDataSet* set : m_arrDataSets) delete set;
    m_arrDataSets.clear();
    m_arrNames.clear();
}

void CGraphDataSource::CreateDataSets() {}

void CGraphDataSource::FillDataSets()
{
    m_bFilled = 1;
}

NDataModelDataSet* CGraphDataSource::AddDataSet(const std::string& name, NDataModelDataSet* set)
{
    m_arrNames.push_back(name);
    m_arrDataSets.push_back(set);
    return set;
}

bool CGraphDataSource::IsStirrup(int comType, const std::string& name)
{
    const bool tie = name.find("拉筋") != std::string::npos;
    const bool wall = (comType >= 302 && comType <= 305) || comType == 308 || comType == 312;
    if (wall && tie) return false;
    return tie || name.find("箍筋") != std::string::npos;
}

void CGraphDataSource::AddToSteelKind(int comType, const std::string& name, double& dowels, double weight,
                                      double& stirrups, double& straight)
{
    auto has = [&name](const char* word) { return name.find(word) != std::string::npos; };
    if (comType >= 201 && comType <= 205 && has("附加箍筋")) {
        dowels += weight;
        return;
    }
    const bool wall = comType == 302 || comType == 303 || comType == 304 || comType == 305 || comType == 308 ||
                      comType == 312;
    if (wall) {
        if (has("附加钢筋")) {
            dowels += weight;
            return;
        }
        if (has("拉筋")) {
            straight += weight;
            return;
        }
    }
    if (has("箍筋") || has("拉筋"))
        stirrups += weight;
    else if (has("插筋"))
        dowels += weight;
    else
        straight += weight;
}

// --- timing guard -----------------------------------------------------------------

namespace {
CClockMsg::TickSource g_tickSource = nullptr;
DWORD Tick()
{
    return g_tickSource ? g_tickSource() : GetTickCount();
}
}  // namespace

void CClockMsg::SetTickSource(TickSource source)
{
    g_tickSource = source;
}

CClockMsg::CClockMsg(std::string reportName) : m_dwStart(Tick()), m_strReportName(std::move(reportName)) {}

CClockMsg::~CClockMsg()
{
    m_dwEnd = Tick();
    const int elapsed = static_cast<int>(m_dwEnd - m_dwStart);  // modulo 2^32, read signed
    try {
        SL_UIFunction::sendErrorMsg(fmt::format("生成 {} 耗时: {} 秒", m_strReportName, elapsed / 1000), 1000);
    } catch (...) {
        // A destructor runs also while a failed build unwinds: nothing may leave it.
    }
}
