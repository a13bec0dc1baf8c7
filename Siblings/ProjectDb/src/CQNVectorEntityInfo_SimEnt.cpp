#include "ProjectDb/CQNVectorEntityInfo.h"

#include "ClassLib/StrUtil.h"

IMPLEMENT_DYNAMIC(CQNVectorEntityInfo_SimEnt, CObject)
IMPLEMENT_DYNCREATE(CQNVectorEntityInfo_JM, CQNVectorEntityInfo_SimEnt)
IMPLEMENT_DYNCREATE(CQNVectorEntityInfo_CFT, CQNVectorEntityInfo_SimEnt)
IMPLEMENT_DYNCREATE(CQNVectorEntityInfo_QIU, CQNVectorEntityInfo_SimEnt)
IMPLEMENT_DYNCREATE(CQNVectorEntityInfo_TAI, CQNVectorEntityInfo_SimEnt)
IMPLEMENT_DYNCREATE(CQNVectorEntityInfo_SpecTAI, CQNVectorEntityInfo_SimEnt)
IMPLEMENT_DYNCREATE(CQNVectorEntityInfo_ZUI, CQNVectorEntityInfo_SimEnt)
IMPLEMENT_DYNCREATE(CQNVectorEntityInfo_ZHU, CQNVectorEntityInfo_SimEnt)

namespace {

// A formula must be a non-empty text without the separators of the form.
bool IsFormula(const std::string& f)
{
    return !qnstr::Trim(f).empty() && f.find_first_of(",|;$#") == std::string::npos;
}

std::string PtText(const CQNVectorEntityInfo_Pt& p)
{
    return p.GetPtX() + "," + p.GetPtY() + "," + p.GetPtZ();
}

bool ParsePt(const std::string& text, CQNVectorEntityInfo_Pt& pt)
{
    const std::vector<std::string> parts = qnstr::Split(text, ",");
    if (parts.size() != 3) return false;
    for (const std::string& p : parts)
        if (!IsFormula(p)) return false;
    pt.SetPt(qnstr::Trim(parts[0]), qnstr::Trim(parts[1]), qnstr::Trim(parts[2]));
    return true;
}

std::string BiansText(const CQNVectorBianArray& bians)
{
    std::string out;
    for (const CQNVectorEntityInfo_Bian& b : bians) {
        if (!out.empty()) out += '|';
        out += std::to_string(b.GetBianType()) + "," + PtText(b.GetBeginPt()) + "," + b.GetBulge();
    }
    return out;
}

bool ParseBians(const std::string& text, CQNVectorBianArray& bians)
{
    const std::vector<std::string> edges = qnstr::Split(text, "|");
    if (edges.size() < 2) return false;
    CQNVectorBianArray out;
    for (const std::string& e : edges) {
        const std::vector<std::string> parts = qnstr::Split(e, ",");
        if (parts.size() != 5) return false;
        const std::string type = qnstr::Trim(parts[0]);
        if (type != "1" && type != "2" && type != "3") return false;
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (!IsFormula(parts[i])) return false;
        out.emplace_back(type[0] - '0',
                         CQNVectorEntityInfo_Pt(qnstr::Trim(parts[1]), qnstr::Trim(parts[2]), qnstr::Trim(parts[3])),
                         qnstr::Trim(parts[4]));
    }
    bians = std::move(out);
    return true;
}

// "CODE" or "CODE|pt|pt...": the points after the code, or false when the
// code differs or the point count is not `count`.
bool ParseKindPts(const std::string& hzxx, const char* code, std::size_t count,
                  std::vector<CQNVectorEntityInfo_Pt>& pts)
{
    const std::vector<std::string> parts = qnstr::Split(hzxx, "|");
    if (qnstr::Trim(parts[0]) != code || parts.size() != count + 1) return false;
    pts.assign(count, CQNVectorEntityInfo_Pt());
    for (std::size_t i = 0; i < count; ++i)
        if (!ParsePt(parts[i + 1], pts[i])) return false;
    return true;
}

}  // namespace

// --- points and edges ---------------------------------------------------------

CQNVectorEntityInfo_Pt::CQNVectorEntityInfo_Pt(std::string x, std::string y, std::string z)
    : m_x(std::move(x)), m_y(std::move(y)), m_z(std::move(z))
{
}

void CQNVectorEntityInfo_Pt::SetPt(std::string x, std::string y, std::string z)
{
    m_x = std::move(x);
    m_y = std::move(y);
    m_z = std::move(z);
}

CQNVectorEntityInfo_Bian::CQNVectorEntityInfo_Bian(int type, CQNVectorEntityInfo_Pt start, std::string bulge)
    : m_type(type), m_start(std::move(start)), m_bulge(std::move(bulge))
{
}

// --- the body base ------------------------------------------------------------

CQNVectorEntityInfo_SimEnt::~CQNVectorEntityInfo_SimEnt() = default;

void CQNVectorEntityInfo_SimEnt::TransformPt(CQNVectorEntityInfo_Pt& pt, const std::function<void(std::string&)>& fn)
{
    std::string x = pt.GetPtX(), y = pt.GetPtY(), z = pt.GetPtZ();
    fn(x);
    fn(y);
    fn(z);
    pt.SetPt(std::move(x), std::move(y), std::move(z));
}

void CQNVectorEntityInfo_SimEnt::TransformBians(CQNVectorBianArray& bians, const std::function<void(std::string&)>& fn)
{
    for (CQNVectorEntityInfo_Bian& b : bians) {
        CQNVectorEntityInfo_Pt pt = b.GetBeginPt();
        TransformPt(pt, fn);
        std::string bulge = b.GetBulge();
        fn(bulge);
        b = CQNVectorEntityInfo_Bian(b.GetBianType(), std::move(pt), std::move(bulge));
    }
}

bool CQNVectorEntityInfo_SimEnt::SameContent(const CQNVectorEntityInfo_SimEnt& other) const
{
    if (GetRuntimeClass() != other.GetRuntimeClass() || m_gd != other.m_gd || m_dtbl != other.m_dtbl ||
        m_relation != other.m_relation)
        return false;
    std::string a[3], b[3];
    WriteRow(a[0], a[1], a[2]);
    other.WriteRow(b[0], b[1], b[2]);
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// --- one edge list: section and prism -----------------------------------------

void CQNVectorEntityInfo_OneSection::WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const
{
    hzxx = KindCode();
    qdm = BiansText(m_bians);
    zzm.clear();
}
bool CQNVectorEntityInfo_OneSection::ReadRow(const std::string& hzxx, const std::string& qdm, const std::string&)
{
    std::vector<CQNVectorEntityInfo_Pt> none;
    return ParseKindPts(hzxx, KindCode(), 0, none) && ParseBians(qdm, m_bians);
}
void CQNVectorEntityInfo_OneSection::ForEachGeometryFormula(const std::function<void(std::string&)>& fn)
{
    TransformBians(m_bians, fn);
}

std::unique_ptr<CQNVectorEntityInfo_SimEnt> CQNVectorEntityInfo_JM::Clone() const
{
    return std::make_unique<CQNVectorEntityInfo_JM>(*this);
}

std::unique_ptr<CQNVectorEntityInfo_SimEnt> CQNVectorEntityInfo_ZHU::Clone() const
{
    return std::make_unique<CQNVectorEntityInfo_ZHU>(*this);
}

// --- box ------------------------------------------------------------------------

CQNVectorEntityInfo_CFT::CQNVectorEntityInfo_CFT(CQNVectorEntityInfo_Pt p1, CQNVectorEntityInfo_Pt p2,
                                                 CQNVectorEntityInfo_Pt p3)
{
    SetPts(std::move(p1), std::move(p2), std::move(p3));
}
void CQNVectorEntityInfo_CFT::SetPts(CQNVectorEntityInfo_Pt p1, CQNVectorEntityInfo_Pt p2, CQNVectorEntityInfo_Pt p3)
{
    m_pt[0] = std::move(p1);
    m_pt[1] = std::move(p2);
    m_pt[2] = std::move(p3);
}
std::unique_ptr<CQNVectorEntityInfo_SimEnt> CQNVectorEntityInfo_CFT::Clone() const
{
    return std::make_unique<CQNVectorEntityInfo_CFT>(*this);
}
void CQNVectorEntityInfo_CFT::WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const
{
    hzxx = std::string(KindCode()) + "|" + PtText(m_pt[0]) + "|" + PtText(m_pt[1]) + "|" + PtText(m_pt[2]);
    qdm.clear();
    zzm.clear();
}
bool CQNVectorEntityInfo_CFT::ReadRow(const std::string& hzxx, const std::string&, const std::string&)
{
    std::vector<CQNVectorEntityInfo_Pt> pts;
    if (!ParseKindPts(hzxx, KindCode(), 3, pts)) return false;
    SetPts(pts[0], pts[1], pts[2]);
    return true;
}
void CQNVectorEntityInfo_CFT::ForEachGeometryFormula(const std::function<void(std::string&)>& fn)
{
    for (CQNVectorEntityInfo_Pt& p : m_pt) TransformPt(p, fn);
}

// --- sphere ---------------------------------------------------------------------

std::unique_ptr<CQNVectorEntityInfo_SimEnt> CQNVectorEntityInfo_QIU::Clone() const
{
    return std::make_unique<CQNVectorEntityInfo_QIU>(*this);
}
void CQNVectorEntityInfo_QIU::WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const
{
    hzxx = std::string(KindCode()) + "|" + PtText(m_centre);
    qdm.clear();
    zzm.clear();
}
bool CQNVectorEntityInfo_QIU::ReadRow(const std::string& hzxx, const std::string&, const std::string&)
{
    std::vector<CQNVectorEntityInfo_Pt> pts;
    if (!ParseKindPts(hzxx, KindCode(), 1, pts)) return false;
    m_centre = pts[0];
    return true;
}
void CQNVectorEntityInfo_QIU::ForEachGeometryFormula(const std::function<void(std::string&)>& fn)
{
    TransformPt(m_centre, fn);
}

// --- frustums -------------------------------------------------------------------

CQNVectorEntityInfo_TwoSections::CQNVectorEntityInfo_TwoSections(CQNVectorBianArray start, CQNVectorBianArray end)
    : m_start(std::move(start)), m_end(std::move(end))
{
}
void CQNVectorEntityInfo_TwoSections::SetBianArrs(CQNVectorBianArray start, CQNVectorBianArray end)
{
    m_start = std::move(start);
    m_end = std::move(end);
}
void CQNVectorEntityInfo_TwoSections::WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const
{
    hzxx = KindCode();
    qdm = BiansText(m_start);
    zzm = BiansText(m_end);
}
bool CQNVectorEntityInfo_TwoSections::ReadRow(const std::string& hzxx, const std::string& qdm, const std::string& zzm)
{
    std::vector<CQNVectorEntityInfo_Pt> none;
    CQNVectorBianArray s, e;
    if (!ParseKindPts(hzxx, KindCode(), 0, none) || !ParseBians(qdm, s) || !ParseBians(zzm, e)) return false;
    m_start = std::move(s);
    m_end = std::move(e);
    return true;
}
void CQNVectorEntityInfo_TwoSections::ForEachGeometryFormula(const std::function<void(std::string&)>& fn)
{
    TransformBians(m_start, fn);
    TransformBians(m_end, fn);
}

std::unique_ptr<CQNVectorEntityInfo_SimEnt> CQNVectorEntityInfo_TAI::Clone() const
{
    return std::make_unique<CQNVectorEntityInfo_TAI>(*this);
}

std::unique_ptr<CQNVectorEntityInfo_SimEnt> CQNVectorEntityInfo_SpecTAI::Clone() const
{
    return std::make_unique<CQNVectorEntityInfo_SpecTAI>(*this);
}

// --- apex body ------------------------------------------------------------------

CQNVectorEntityInfo_ZUI::CQNVectorEntityInfo_ZUI(CQNVectorBianArray bians, CQNVectorEntityInfo_Pt apex)
    : m_bians(std::move(bians)), m_apex(std::move(apex))
{
}
std::unique_ptr<CQNVectorEntityInfo_SimEnt> CQNVectorEntityInfo_ZUI::Clone() const
{
    return std::make_unique<CQNVectorEntityInfo_ZUI>(*this);
}
void CQNVectorEntityInfo_ZUI::WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const
{
    hzxx = std::string(KindCode()) + "|" + PtText(m_apex);
    qdm = BiansText(m_bians);
    zzm.clear();
}
bool CQNVectorEntityInfo_ZUI::ReadRow(const std::string& hzxx, const std::string& qdm, const std::string&)
{
    std::vector<CQNVectorEntityInfo_Pt> pts;
    CQNVectorBianArray bians;
    if (!ParseKindPts(hzxx, KindCode(), 1, pts) || !ParseBians(qdm, bians)) return false;
    m_apex = pts[0];
    m_bians = std::move(bians);
    return true;
}
void CQNVectorEntityInfo_ZUI::ForEachGeometryFormula(const std::function<void(std::string&)>& fn)
{
    TransformBians(m_bians, fn);
    TransformPt(m_apex, fn);
}
