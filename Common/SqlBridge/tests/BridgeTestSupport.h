// What the bridge's tests share: a sink that records its calls, and a
// factory swap that puts an object of the test under the component's class.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "Com/DbComponent.h"
#include "SqlBridge/DataServiceAbsolute.h"

struct RecordingSink : IDataFill {
    std::vector<std::string> calls;
    void NewRow() override { calls.push_back("NewRow"); }
    void SetValue(int column, int row, const std::string& name, VARIANT* value) override
    {
        calls.push_back(fmt::format("SetValue({},{},{},{})", column, row, name, qncom::VariantText(*value)));
    }
};

// Registers `factory` under the component's class for the scope (an empty
// one leaves the class unregistered) and puts the old one back.
class ComponentClassSwap {
public:
    explicit ComponentClassSwap(qncom::ComponentFactory factory)
        : m_old(qncom::RegisterComponentClass(CLSID_DbComponent, std::move(factory)))
    {
    }
    ~ComponentClassSwap() { qncom::RegisterComponentClass(CLSID_DbComponent, m_old); }

private:
    qncom::ComponentFactory m_old;
};
