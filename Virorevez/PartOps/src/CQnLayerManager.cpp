/*
 * Shows and hides the drawing layers that belong to component types and puts them back afterwards.
 * CQnLayerManager records the visible layers when constructed, notes in m_changed what
 * LayersOperate alters, and restores both in Reset, which the destructor also calls. CPreShowLayer
 * picks a set of types by mode and shows their layers through such a manager.
 */
#include "PartOps/CQnLayerManager.h"

#include <algorithm>

#include <fmt/printf.h>

#include "CadGlue/QnLayer.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcutPrint.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"

namespace {

constexpr const char* kTempLayer = "tempLayerName";
constexpr size_t kMaxLayersOfType = 4;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void PrintLayerMarker(const char* form)
{
    acutPrintf("%s", fmt::sprintf(form, "LayerManager").c_str());
}

// The layer names of one type: up to four of its "|" list, else its name.
void LayerNamesOfType(int comType, std::vector<std::string>& names)
{
    std::string name, list;
    if (!CAccessProject_LayerInfoTable().GetLayerInfo(comType, name, list, -1000)) return;
    if (list.find('|') != std::string::npos) {
        size_t taken = 0, start = 0;
        // Empty parts are skipped and do not count towards the limit: "A||B|C|D|E" gives A, B, C
        // and D. The bound includes list.size() because a trailing bar leaves start exactly there,
        // where substr still validly returns an empty string.
        while (taken < kMaxLayersOfType && start <= list.size()) {
            const size_t bar = list.find('|', start);
            const std::string part = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (!part.empty()) {
                names.push_back(part);
                ++taken;
            }
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    } else if (!name.empty()) {
        names.push_back(name);
    }
}

}  // namespace

CQnLayerManager::CQnLayerManager()
{
    QnLayer::GetLayersShow(m_recorded);
    m_recorded.erase(std::remove(m_recorded.begin(), m_recorded.end(), kTempLayer), m_recorded.end());
}

CQnLayerManager::~CQnLayerManager() { Reset(); }

// Replaces names with the layers of all given types. An empty type list returns 0 and leaves names
// untouched. Types without layer information add nothing, so 1 can come with an empty list.
int CQnLayerManager::GetLayerNameByComIds(const std::vector<int>& comTypes, std::vector<std::string>& names)
{
    try {
        if (comTypes.empty()) return 0;
        names.clear();
        for (int type : comTypes) LayerNamesOfType(type, names);
        return 1;
    } catch (const CStructuredException&) {
        // Structured exceptions must pass through to an outer handler; without this clause the
        // catch-all below would swallow them.
        throw;
    } catch (...) {
        PrintLayerMarker("\n FILE:%s 1/9/2008 9:58");
        return 0;
    }
}

void CQnLayerManager::ShowLayersOnly(const std::vector<int>& comTypes)
{
    std::vector<std::string> names;
    if (!GetLayerNameByComIds(comTypes, names)) return;
    // Works on the recorded layers alone: with A and B recorded and B wanted, A is hidden and B
    // shown. A wanted layer that was not visible at construction stays as it is.
    for (const std::string& layer : m_recorded) QnLayer::HideLayer(layer, Contains(names, layer) ? 0 : 1);
}

// Not noted in m_changed, so Reset brings the layer back only if it was recorded as visible.
void CQnLayerManager::HideLayerOnly(std::string name) { QnLayer::HideLayer(name, 1); }

void CQnLayerManager::HideLayerOnly(const std::vector<std::string>& names)
{
    for (const std::string& name : names) QnLayer::HideLayer(name, 1);
}

void CQnLayerManager::LayersOperate(const std::vector<int>& comTypes, int flag)
{
    std::vector<std::string> names;
    if (!GetLayerNameByComIds(comTypes, names)) return;
    for (const std::string& name : names) {
        if (!QnLayer::HasLayer(name)) continue;
        // Layers already in the wanted state are skipped, so m_changed holds real changes only.
        const bool hidden = QnLayer::IsLayerHide(name) == 1;
        // The first change of a layer holds its state from before this
        // manager; a later change must not overwrite it, or Reset would
        // restore the state of that later change.
        if (flag == 1 && hidden) {
            if (QnLayer::HideLayer(name, 0)) m_changed.emplace(name, QnCls::cad::CLayerStatus(false));
        } else if (flag == 0 && !hidden) {
            if (QnLayer::HideLayer(name, 1)) m_changed.emplace(name, QnCls::cad::CLayerStatus(true));
        }
    }
}

void CQnLayerManager::Reset()
{
    // The recorded layers come first and the noted states second, so for a layer in both the noted
    // state decides. A layer that LayersOperate had to show is hidden again here.
    QnLayer::ShowLayers(m_recorded, 1);
    for (const auto& [name, status] : m_changed) QnLayer::HideLayer(name, status.m_bShow ? 0 : 1);
}

int CPreShowLayer::ApplySet(EFindMode_T mode)
{
    int comId = -1, comType = -1;
    if (!SLPubFun::Data::GetCurComId(comId)) return 0;
    if (!SLPubFun::TransComIdToComType(comId, comType)) return 0;
    return ApplySetByComId(mode, comType);
}

int CPreShowLayer::ApplySetByComId(EFindMode_T mode, int comType)
{
    try {
        std::vector<int> types;
        switch (mode) {
            case eCurrentType: types.push_back(comType); break;
            case eSameFamily:
                for (int t : m_comTypes)
                    if (t / 100 == comType / 100) types.push_back(t);
                break;
            case eAllListed: types = m_comTypes; break;
            default: break;
        }
        // Flag 1 shows the layers. With no matching types this call changes nothing, and the
        // method still returns 1.
        m_layers.LayersOperate(types, 1);
        return 1;
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        PrintLayerMarker("\n FILE:%s 3/9/2008 15:52");
        return 0;
    }
}
