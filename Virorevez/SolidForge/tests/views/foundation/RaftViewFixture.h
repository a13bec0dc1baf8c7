#pragma once
// Rafts for the view builder tests: a 10 x 20 m raft drawn counter-clockwise
// from the origin, "hd" 500 with its top "d_jdbg" at 0 unless a test says
// otherwise, its relation records, cushion layers, items from texts, the
// natural ground and a view bound to it. Floor 1 lies at 0.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "FoundationFixture.h"
#include "Host/AcDbPolyline.h"
#include "PolylineFixture.h"

namespace sfraftview {

using sffoundation::Bag;
using sffoundation::FoundationTest;
using Edge = CComPropBase::CMTJRelationBian;

inline Bag Attrs(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    Bag bag;
    for (const auto& [name, text] : texts) bag.emplace_back(name, CPropVariant(std::string(text)));
    return bag;
}

inline CPropVariant Doubles(std::initializer_list<double> values) { return CPropVariant(AcGeDoubleArray(values)); }

// A shared edge record from (x0, y0) to (x1, y1) with its side vector.
inline Edge* Record(double x0, double y0, double x1, double y1, int flag)
{
    auto* r = new Edge;
    r->m_Border = CGeBorder(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    r->m_iBJMFlag = flag;
    r->m_vOutDir = AcGeVector3d(x1 - x0, y1 - y0, 0).normal().crossProduct(AcGeVector3d::kZAxis);
    return r;
}

class RaftTest : public FoundationTest {
protected:
    CCalEntity* Raft(const Bag& more = {}, double top = 0, const char* hd = "500",
                     const AcDbPolyline* outline = nullptr)
    {
        auto rect = sftest::Rect(0, 0, 10000, 20000);
        // The loader gives every edge its (zero) slope data.
        Bag bag = {{"JMPOLY", CPropVariant(outline ? *outline : *rect)},
                   {"d_jdbg", CPropVariant(top)},
                   {"hd", CPropVariant(std::string(hd))},
                   {"iArr_FPMode", Doubles({0, 0, 0, 0})},
                   {"dArr_ALength", Doubles({0, 0, 0, 0})},
                   {"dArr_BLength", Doubles({0, 0, 0, 0})}};
        for (const auto& kv : more) {
            bool replaced = false;
            for (auto& old : bag)
                if (old.first == kv.first) {
                    old.second = kv.second;
                    replaced = true;
                }
            if (!replaced) bag.push_back(kv);
        }
        return Add(507, bag);
    }
    // The raft's relation list, made on first use; the bag owns it.
    static std::vector<Edge*>& Records(CCalEntity* raft)
    {
        auto* bag = dynamic_cast<CComPropBase*>(raft->GetPropW());
        if (!bag->m_pArrMTJRelationBian) bag->m_pArrMTJRelationBian = new std::vector<Edge*>;
        bag->m_iMTJRelationInit = 1;
        return *bag->m_pArrMTJRelationBian;
    }
    static void Layer(CCalEntity* e, const char* width, const char* thick, const char* position = "0")
    {
        Item(e, 50703, "m3", Attrs({{"垫层外伸宽度(mm)", width}, {"垫层厚度(mm)", thick}, {"垫层相对位置", position}}));
    }
    static CCalItem* Mould(CCalEntity* e, const char* unit, const char* height = "500", const char* thick = "240")
    {
        return Item(e, 50708, unit, Attrs({{"砖胎膜高度(mm)", height}, {"砖胎膜厚度(mm)", thick}}));
    }
    // The project's natural ground elevation.
    void Ground(double level)
    {
        Sql("UPDATE ProjectInfo SET parmvalue = ? WHERE parmname = 'ZRDPG'", {std::to_string(level)});
    }
    static double Number(CCalEntity* e, const char* key) { return Key(e, key) ? Key(e, key)->GetAsDouble() : -99; }
    // A view bound to the raft.
    CModelViewBase& ViewOf(CCalEntity* raft)
    {
        m_view.SetCalEntity(raft);
        return m_view;
    }
    CModelViewBase m_view;
};

}  // namespace sfraftview
