// Shape descriptions: the parametric drawing of a component's section or body.
//
// A shape description (CQNVectorEntityInfo) is six size items, a list of
// simple bodies in drawing order and a special formula. A simple body
// (CQNVectorEntityInfo_SimEnt) has a height formula (GetGD), a multiplier
// formula (GetDTBL) and its relation to the bodies before it
// (GetEntRelation: 1 union, 2 taken out of the others, any other value
// intersection). Its kind is its class, told by IsKindOf:
//
//   class                          kind              geometry
//   CQNVectorEntityInfo_JM         section           edge list GetBianArr
//   CQNVectorEntityInfo_CFT        box               points GetPt1..GetPt3
//   CQNVectorEntityInfo_QIU        sphere            centre GetPtCenter (radius: the height)
//   CQNVectorEntityInfo_TAI        frustum           GetStartBianArr, GetEndBianArr
//   CQNVectorEntityInfo_SpecTAI    special frustum   GetStartBianArr, GetEndBianArr
//   CQNVectorEntityInfo_ZUI        apex body         edge list GetBianArr, apex GetBeginPt
//   CQNVectorEntityInfo_ZHU        prism             edge list GetBianArr
//
// The kinds are siblings: none derives from another, so exactly one IsKindOf
// test among them answers true.
//
// Geometry is given as formula texts (millimetres, in the shape's own
// coordinates). A point (CQNVectorEntityInfo_Pt) is three formulas X, Y, Z.
// An edge (CQNVectorEntityInfo_Bian) is its type (1 straight, 2 arc, 3 circle),
// its start point and a bulge formula; edge i runs from its start point to the
// start point of edge i + 1, the last one back to the first, so an edge list is
// one closed outline. Sections are drawn in their own x-y plane (z formulas
// "0") unless a body places them (the two sections of a frustum differ in z).
// The bulge follows the polyline rule: 0 straight, else tan of a quarter of
// the included angle, positive for an arc that turns counter-clockwise seen
// from +z. Type 3 marks a circular section: the circle whose diameter runs
// from the first point of the list to the second.
//
// Formulas. A stored shape (the section catalogue, CSysVectorGraphTable) may
// name the shape parameters of its components ("B", "H", "a1"): the component
// registry answers a component's shape with every parameter name replaced by
// the component's value (CSLComponentManager::GetVectorEntityInfo), so that
// its formulas are plain arithmetic for qncommon::Calc. An identifier is an
// ASCII letter or '_' followed by letters, digits and '_'. The two marks "<N"
// and ">N" stand for the repetition numbers of a body repeated by its
// multiplier: in repetition j of n (n > 1) "<N" is n - j and ">N" is j + 1;
// with n = 1 both marks are removed (ReplaceRepeatMarks). "N" after '<' or '>'
// is never taken for a parameter.
//
// Text form (ReadFromDataSet / WriteToDataSet), in this order:
//   length;width;height;name X;name Y;side information;   six size items, each closed by ';'
//   $                                                    separator
//   rows                                                 the body rows as TableCache XML
//                                                        (NDataModelDataSet::SaveDataSetXMLBuf of a
//                                                        CProject_VectorBuildInfoTable); empty: no body
//   #formula                                             only when the special formula is not empty
// One body row per simple body, in drawing order, fields of
// CProject_VectorBuildInfoTable:
//   id    integer, the row number (from 1)
//   hzxx  kind and points: "JM", "TAI", "SpecTAI", "ZHU", or
//         "CFT|x,y,z|x,y,z|x,y,z", "QIU|x,y,z" (centre), "ZUI|x,y,z" (apex)
//   qdm   edge list (the start face of a frustum): edges separated by '|',
//         each "type,x,y,z,bulge", e.g. "1,-B/2,-H/2,0,0|1,B/2,-H/2,0,0|..."
//   zzm   end edge list of a frustum; empty for the other kinds
//   gd    height formula
//   tgx   relation, a decimal integer
//   dtbl  multiplier formula
// Formulas hold no ',' '|' ';' '$' '#' (qncommon::Calc refuses those
// characters anyway). An edge list has at least two edges; a box exactly
// three points. A text that breaks these rules is refused.
//
// Byte form (ReadFromBuffer / WriteToBuffer), integers little-endian:
//   "QNVE"        magic, 4 bytes
//   u16 1, u16 0  version, reserved
//   u32 n, n bytes  the text form (UTF-8)
//   u32           CRC-32 (as zlib computes it) of every byte before it
//
// A description read from a text or a block keeps that text, so writing it
// again gives back exactly what was read (also when the rows XML was laid out
// by another writer); changing it through its setters drops the kept text and
// later writes compose the text from the content.
#pragma once

#include "ClassLib/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A point as three formula texts.
class CQNVectorEntityInfo_Pt {
public:
    CQNVectorEntityInfo_Pt() = default;  // "0", "0", "0"
    CQNVectorEntityInfo_Pt(std::string x, std::string y, std::string z);

    const std::string& GetPtX() const { return m_x; }
    const std::string& GetPtY() const { return m_y; }
    const std::string& GetPtZ() const { return m_z; }
    void SetPt(std::string x, std::string y, std::string z);

    bool operator==(const CQNVectorEntityInfo_Pt& o) const = default;

private:
    std::string m_x = "0";
    std::string m_y = "0";
    std::string m_z = "0";
};

// One edge of a section outline.
class CQNVectorEntityInfo_Bian {
public:
    enum BianType { Line = 1, Arc = 2, Circle = 3 };

    CQNVectorEntityInfo_Bian() = default;  // a straight edge from the origin
    CQNVectorEntityInfo_Bian(int type, CQNVectorEntityInfo_Pt start, std::string bulge = "0");

    int GetBianType() const { return m_type; }
    const CQNVectorEntityInfo_Pt& GetBeginPt() const { return m_start; }
    // The bulge formula ("0" for a straight edge).
    const std::string& GetBulge() const { return m_bulge; }

    bool operator==(const CQNVectorEntityInfo_Bian& o) const = default;

private:
    int m_type = Line;
    CQNVectorEntityInfo_Pt m_start;
    std::string m_bulge = "0";
};

using CQNVectorBianArray = std::vector<CQNVectorEntityInfo_Bian>;

// A simple body. Bodies belong to their description.
class CQNVectorEntityInfo_SimEnt : public CObject {
    DECLARE_DYNAMIC(CQNVectorEntityInfo_SimEnt)
public:
    ~CQNVectorEntityInfo_SimEnt() override;

    const std::string& GetGD() const { return m_gd; }
    const std::string& GetDTBL() const { return m_dtbl; }
    int GetEntRelation() const { return m_relation; }
    void SetGD(std::string gd) { m_gd = std::move(gd); }
    void SetDTBL(std::string dtbl) { m_dtbl = std::move(dtbl); }
    void SetEntRelation(int relation) { m_relation = relation; }

    // A copy of the same kind, owned by the caller.
    virtual std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const = 0;
    // The kind's code in the "hzxx" field: "JM", "CFT", ...
    virtual const char* KindCode() const = 0;

    // The fields of the body's row (see the text form above), and back.
    // ReadRow answers false, with the body unchanged, for geometry that does
    // not parse.
    virtual void WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const = 0;
    virtual bool ReadRow(const std::string& hzxx, const std::string& qdm, const std::string& zzm) = 0;

    // Applies `fn` to every formula of the body (height, multiplier, points,
    // bulges), replacing each by what it answers.
    template <class Fn>
    void TransformFormulas(Fn fn)
    {
        m_gd = fn(m_gd);
        m_dtbl = fn(m_dtbl);
        ForEachGeometryFormula([&](std::string& f) { f = fn(f); });
    }

    bool SameContent(const CQNVectorEntityInfo_SimEnt& other) const;

protected:
    CQNVectorEntityInfo_SimEnt() = default;
    CQNVectorEntityInfo_SimEnt(const CQNVectorEntityInfo_SimEnt&) = default;
    CQNVectorEntityInfo_SimEnt& operator=(const CQNVectorEntityInfo_SimEnt&) = default;

    // Every geometry formula of the kind, for TransformFormulas.
    virtual void ForEachGeometryFormula(const std::function<void(std::string&)>& fn) = 0;

    static void TransformPt(CQNVectorEntityInfo_Pt& pt, const std::function<void(std::string&)>& fn);
    static void TransformBians(CQNVectorBianArray& bians, const std::function<void(std::string&)>& fn);

private:
    std::string m_gd = "0";
    std::string m_dtbl = "1";
    int m_relation = 1;
};

// The data of a body drawn from one edge list (section, prism): the list in
// "qdm", nothing else in the row. The kinds that derive from it name
// themselves; it has no run-time class of its own, so they stay siblings.
class CQNVectorEntityInfo_OneSection : public CQNVectorEntityInfo_SimEnt {
public:
    const CQNVectorBianArray& GetBianArr() const { return m_bians; }
    void SetBianArr(CQNVectorBianArray bians) { m_bians = std::move(bians); }

    void WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const override;
    bool ReadRow(const std::string& hzxx, const std::string& qdm, const std::string& zzm) override;

protected:
    CQNVectorEntityInfo_OneSection() = default;
    explicit CQNVectorEntityInfo_OneSection(CQNVectorBianArray bians) : m_bians(std::move(bians)) {}

    void ForEachGeometryFormula(const std::function<void(std::string&)>& fn) override;

private:
    CQNVectorBianArray m_bians;
};

// Section body.
class CQNVectorEntityInfo_JM : public CQNVectorEntityInfo_OneSection {
    DECLARE_DYNCREATE(CQNVectorEntityInfo_JM)
public:
    CQNVectorEntityInfo_JM() = default;
    explicit CQNVectorEntityInfo_JM(CQNVectorBianArray bians) : CQNVectorEntityInfo_OneSection(std::move(bians)) {}

    std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const override;
    const char* KindCode() const override { return "JM"; }
};

// Box: P2 is a corner, P2-P3 one side in plan and P1-P2 the other; the height
// rises along z.
class CQNVectorEntityInfo_CFT : public CQNVectorEntityInfo_SimEnt {
    DECLARE_DYNCREATE(CQNVectorEntityInfo_CFT)
public:
    CQNVectorEntityInfo_CFT() = default;
    CQNVectorEntityInfo_CFT(CQNVectorEntityInfo_Pt p1, CQNVectorEntityInfo_Pt p2, CQNVectorEntityInfo_Pt p3);

    const CQNVectorEntityInfo_Pt& GetPt1() const { return m_pt[0]; }
    const CQNVectorEntityInfo_Pt& GetPt2() const { return m_pt[1]; }
    const CQNVectorEntityInfo_Pt& GetPt3() const { return m_pt[2]; }
    void SetPts(CQNVectorEntityInfo_Pt p1, CQNVectorEntityInfo_Pt p2, CQNVectorEntityInfo_Pt p3);

    std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const override;
    const char* KindCode() const override { return "CFT"; }
    void WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const override;
    bool ReadRow(const std::string& hzxx, const std::string& qdm, const std::string& zzm) override;

protected:
    void ForEachGeometryFormula(const std::function<void(std::string&)>& fn) override;

private:
    CQNVectorEntityInfo_Pt m_pt[3];
};

// Sphere: the centre; its radius is the body's height.
class CQNVectorEntityInfo_QIU : public CQNVectorEntityInfo_SimEnt {
    DECLARE_DYNCREATE(CQNVectorEntityInfo_QIU)
public:
    CQNVectorEntityInfo_QIU() = default;
    explicit CQNVectorEntityInfo_QIU(CQNVectorEntityInfo_Pt centre) : m_centre(std::move(centre)) {}

    const CQNVectorEntityInfo_Pt& GetPtCenter() const { return m_centre; }
    void SetPtCenter(CQNVectorEntityInfo_Pt centre) { m_centre = std::move(centre); }

    std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const override;
    const char* KindCode() const override { return "QIU"; }
    void WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const override;
    bool ReadRow(const std::string& hzxx, const std::string& qdm, const std::string& zzm) override;

protected:
    void ForEachGeometryFormula(const std::function<void(std::string&)>& fn) override;

private:
    CQNVectorEntityInfo_Pt m_centre;
};

// The data of a body between a start and an end section (the frustums): the
// start list in "qdm", the end list in "zzm". Like the one-section data it
// has no run-time class of its own.
class CQNVectorEntityInfo_TwoSections : public CQNVectorEntityInfo_SimEnt {
public:
    const CQNVectorBianArray& GetStartBianArr() const { return m_start; }
    const CQNVectorBianArray& GetEndBianArr() const { return m_end; }
    void SetBianArrs(CQNVectorBianArray start, CQNVectorBianArray end);

    void WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const override;
    bool ReadRow(const std::string& hzxx, const std::string& qdm, const std::string& zzm) override;

protected:
    CQNVectorEntityInfo_TwoSections() = default;
    CQNVectorEntityInfo_TwoSections(CQNVectorBianArray start, CQNVectorBianArray end);

    void ForEachGeometryFormula(const std::function<void(std::string&)>& fn) override;

private:
    CQNVectorBianArray m_start;
    CQNVectorBianArray m_end;
};

// Frustum between a start and an end section. The special frustum has the
// same data; it is a separate kind (the builders make it by a tapered
// extrusion).
class CQNVectorEntityInfo_TAI : public CQNVectorEntityInfo_TwoSections {
    DECLARE_DYNCREATE(CQNVectorEntityInfo_TAI)
public:
    CQNVectorEntityInfo_TAI() = default;
    CQNVectorEntityInfo_TAI(CQNVectorBianArray start, CQNVectorBianArray end)
        : CQNVectorEntityInfo_TwoSections(std::move(start), std::move(end))
    {
    }

    std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const override;
    const char* KindCode() const override { return "TAI"; }
};

class CQNVectorEntityInfo_SpecTAI : public CQNVectorEntityInfo_TwoSections {
    DECLARE_DYNCREATE(CQNVectorEntityInfo_SpecTAI)
public:
    CQNVectorEntityInfo_SpecTAI() = default;
    CQNVectorEntityInfo_SpecTAI(CQNVectorBianArray start, CQNVectorBianArray end)
        : CQNVectorEntityInfo_TwoSections(std::move(start), std::move(end))
    {
    }

    std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const override;
    const char* KindCode() const override { return "SpecTAI"; }
};

// Apex body (cone or pyramid): a base section and the apex.
class CQNVectorEntityInfo_ZUI : public CQNVectorEntityInfo_SimEnt {
    DECLARE_DYNCREATE(CQNVectorEntityInfo_ZUI)
public:
    CQNVectorEntityInfo_ZUI() = default;
    CQNVectorEntityInfo_ZUI(CQNVectorBianArray bians, CQNVectorEntityInfo_Pt apex);

    const CQNVectorBianArray& GetBianArr() const { return m_bians; }
    const CQNVectorEntityInfo_Pt& GetBeginPt() const { return m_apex; }
    void SetBianArr(CQNVectorBianArray bians) { m_bians = std::move(bians); }
    void SetBeginPt(CQNVectorEntityInfo_Pt apex) { m_apex = std::move(apex); }

    std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const override;
    const char* KindCode() const override { return "ZUI"; }
    void WriteRow(std::string& hzxx, std::string& qdm, std::string& zzm) const override;
    bool ReadRow(const std::string& hzxx, const std::string& qdm, const std::string& zzm) override;

protected:
    void ForEachGeometryFormula(const std::function<void(std::string&)>& fn) override;

private:
    CQNVectorBianArray m_bians;
    CQNVectorEntityInfo_Pt m_apex;
};

// Prism: a section extruded straight up by the height.
class CQNVectorEntityInfo_ZHU : public CQNVectorEntityInfo_OneSection {
    DECLARE_DYNCREATE(CQNVectorEntityInfo_ZHU)
public:
    CQNVectorEntityInfo_ZHU() = default;
    explicit CQNVectorEntityInfo_ZHU(CQNVectorBianArray bians) : CQNVectorEntityInfo_OneSection(std::move(bians)) {}

    std::unique_ptr<CQNVectorEntityInfo_SimEnt> Clone() const override;
    const char* KindCode() const override { return "ZHU"; }
};

// The shape description.
class CQNVectorEntityInfo {
public:
    CQNVectorEntityInfo();
    ~CQNVectorEntityInfo();
    CQNVectorEntityInfo(const CQNVectorEntityInfo& other);
    CQNVectorEntityInfo& operator=(const CQNVectorEntityInfo& other);

    // --- content -----------------------------------------------------------------
    // The simple bodies in drawing order; they belong to the description and
    // live as long as it does unchanged.
    const std::vector<const CQNVectorEntityInfo_SimEnt*>& GetVectorDrawInfo() const { return m_view; }
    // Appends a body (the description takes it; null is ignored).
    void AddSimEnt(std::unique_ptr<CQNVectorEntityInfo_SimEnt> body);
    void RemoveAllSimEnt();

    // The size items: length (长), width (宽), height (高), name X, name Y and
    // the side information, as texts.
    const std::string& GetLength() const { return m_items[0]; }
    const std::string& GetWidth() const { return m_items[1]; }
    const std::string& GetHeight() const { return m_items[2]; }
    const std::string& GetNameX() const { return m_items[3]; }
    const std::string& GetNameY() const { return m_items[4]; }
    const std::string& GetSideInfo() const { return m_items[5]; }
    void SetSizeItems(std::string length, std::string width, std::string height, std::string nameX,
                      std::string nameY, std::string sideInfo);
    const std::string& GetSpecFormula() const { return m_formula; }
    void SetSpecFormula(std::string formula);

    // No body, every size item and the formula empty.
    bool IsEmpty() const;
    void Clear();
    // Same size items, formula and bodies (kind and every field).
    bool SameContent(const CQNVectorEntityInfo& other) const;

    // --- text form ---------------------------------------------------------------
    // Replaces the content by the description in `text`; 0, with the content
    // unchanged, for a text that breaks the form (an empty text included).
    int ReadFromDataSet(const std::string& text);
    // The text form into `text`: 1, or 0 with `text` emptied for an empty
    // description.
    int WriteToDataSet(std::string& text) const;

    // --- byte form ---------------------------------------------------------------
    // 0, with the content unchanged, for a block that is null, truncated,
    // longer than its content, fails its check or holds a refused text.
    int ReadFromBuffer(const unsigned char* data, int length);
    // A new block (free it with FreeBuffer or delete[]): 1, or 0 with null and
    // 0 for an empty description.
    int WriteToBuffer(unsigned char*& data, int& length) const;
    static void FreeBuffer(unsigned char* data);

    // --- formulas ----------------------------------------------------------------
    // A copy whose formulas (size items, bodies) have every identifier that
    // names a parameter replaced by its value; a value that is not a plain
    // non-negative number is put in brackets. Other identifiers stay.
    std::unique_ptr<CQNVectorEntityInfo> Evaluate(const std::map<std::string, std::string>& values) const;
    static std::string ReplaceParms(const std::string& formula, const std::map<std::string, std::string>& values);
    // The formula with "<N" replaced by `down` and ">N" by `up` (both as
    // decimal texts), or both marks removed when `repeat` is false.
    static std::string ReplaceRepeatMarks(const std::string& formula, bool repeat, int up, int down);
    // qncommon::Calc of the formula (NaN when it is not plain arithmetic).
    static double EvalFormula(const std::string& formula);

private:
    void Rebuild();
    void Touch() { m_source.clear(); }
    std::string Compose() const;

    std::string m_items[6];
    std::string m_formula;
    std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>> m_bodies;
    std::vector<const CQNVectorEntityInfo_SimEnt*> m_view;
    std::string m_source;  // the text read, while the content is unchanged
};
