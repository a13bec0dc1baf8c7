// The database service over the connection component.
#include "SqlBridge/SqlBridge.h"

#include <fmt/format.h>

#include <cstring>
#include <limits>
#include <ctime>
#include <memory>

#include "Ui/MessageBox.h"

namespace {

// Releases an interface when the scope ends, by an exception too.
struct CReleaser {
    void operator()(IUnknown* object) const
    {
        if (object) object->Release();
    }
};

}  // namespace

CSqlBridge::CSqlBridge() = default;

CSqlBridge::~CSqlBridge()
{
    if (m_bLogOpen) m_logFile.close();
    // The component is released without disconnecting it.
    ReleaseComponent();
}

void CSqlBridge::ReleaseComponent()
{
    if (m_pComponent) m_pComponent->Release();
    m_pComponent = nullptr;
}

IDbComponent* CSqlBridge::Component() const
{
    if (!m_pComponent) throw _com_error(E_POINTER);
    return m_pComponent;
}

void CSqlBridge::Check(HRESULT hr, IUnknown* object, REFIID iid)
{
    if (SUCCEEDED(hr)) return;
    std::string description;
    void* support = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_ISupportErrorInfo, &support)) && support) {
        auto* info = static_cast<ISupportErrorInfo*>(support);
        if (info->InterfaceSupportsErrorInfo(iid) == S_OK) GetErrorInfo(description);
        info->Release();
    }
    throw _com_error(hr, description);
}

int CSqlBridge::Logged(short result)
{
    if (m_bLogEnabled && result == 0) TrackDBError();
    return result;
}

int CSqlBridge::Init()
{
    ReleaseComponent();
    // A new component is not connected.
    m_bConnected = 0;
    IUnknown* unknown = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_DbComponent, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(&unknown));
    if (SUCCEEDED(hr)) hr = OleRun(unknown);
    if (SUCCEEDED(hr)) {
        void* component = nullptr;
        hr = unknown->QueryInterface(IID_IDbComponent, &component);
        if (SUCCEEDED(hr)) m_pComponent = static_cast<IDbComponent*>(component);
    }
    if (unknown) unknown->Release();
    if (!m_pComponent) {
        const std::string text =
            fmt::format("初始化数据库连接组件失败,请确认是否成功安装了数据库连接组件！错误号:{}", static_cast<int>(hr));
        MessageBox(nullptr, text, "错误", MB_OK);
        return 0;
    }
    SetDBErrLogFile("kxdblog.log");
    return 1;
}

int CSqlBridge::Connect(std::string text1, std::string text2, std::string text3)
{
    if (!m_pComponent) return 0;
    short result = 0;
    Check(m_pComponent->Connect(text1, text2, text3, &result), m_pComponent, IID_IDbComponent);
    short ignored = 0;
    Check(m_pComponent->PostConnect(&ignored), m_pComponent, IID_IDbComponent);
    if (result <= 0) return 0;
    m_bConnected = 1;
    return 1;
}

int CSqlBridge::DisConnect()
{
    if (!m_pComponent) {
        m_bConnected = 0;
        return 1;
    }
    short ignored = 0;
    // The component goes in any case; a disconnect that fails raises its
    // status, as every other failing call does, instead of answering 1.
    std::unique_ptr<IDbComponent, CReleaser> component(m_pComponent);
    m_pComponent = nullptr;
    m_bConnected = 0;
    Check(component->Disconnect(&ignored), component.get(), IID_IDbComponent);
    return 1;
}

int CSqlBridge::GetConnecting()
{
    return m_bConnected;
}

int CSqlBridge::Retrieve(std::string& result, const std::string& query)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    BSTR text;
    short r = 0;
    Check(c->Retrieve(query, &text, &r), c, IID_IDbComponent);
    result = text;
    return Logged(r);
}

int CSqlBridge::RetrieveXml(std::string& result, const std::string& query)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    BSTR xml;
    VARIANT value;
    short r = 0;
    Check(c->RetrieveXml(query, &xml, &value, 0, -1, &r), c, IID_IDbComponent);
    result = xml;
    return Logged(r);
}

int CSqlBridge::ExecuteNonQuery(std::string statement)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    VARIANT value;
    short r = 0;
    Check(c->Execute(statement, &value, &r), c, IID_IDbComponent);
    return Logged(r);
}

int CSqlBridge::Plain(HRESULT (IDbComponent::*call)(short*))
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    short r = 0;
    Check((c->*call)(&r), c, IID_IDbComponent);
    return r;
}

int CSqlBridge::BeginTrans()
{
    return Plain(&IDbComponent::BeginTrans);
}

int CSqlBridge::Commit()
{
    return Plain(&IDbComponent::Commit);
}

int CSqlBridge::Rollback()
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    const HRESULT hr = c->Rollback();
    Check(hr, c, IID_IDbComponent);
    return hr;
}

int CSqlBridge::SelectBlob(std::string query, unsigned char** data, int* length)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    if (!data || !length) throw _com_error(E_POINTER);
    SAFEARRAY_BYTES bytes;
    short r = 0;
    Check(c->SelectBlob(query, &bytes, &r), c, IID_IDbComponent);
    // The length is an int: a larger blob cannot be handed over whole.
    if (bytes.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) throw _com_error(E_OUTOFMEMORY);
    const int n = static_cast<int>(bytes.size());
    auto* buffer = new unsigned char[static_cast<std::size_t>(n) + 1]();
    if (n > 0) std::memcpy(buffer, bytes.data(), static_cast<std::size_t>(n));
    *length = n;
    *data = buffer;
    return Logged(r);
}

int CSqlBridge::SelectBlobToFile(std::string query, std::string path)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    short r = 0;
    Check(c->SelectBlobToFile(query, path, &r), c, IID_IDbComponent);
    return Logged(r);
}

int CSqlBridge::UpdateBlob(std::string statement, const unsigned char* data, int length)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    if (length < 0) throw _com_error(E_INVALIDARG);
    if (!data && length > 0) throw _com_error(E_POINTER);
    const SAFEARRAY_BYTES bytes(data, data + length);
    short r = 0;
    Check(c->UpdateBlob(statement, bytes, &r), c, IID_IDbComponent);
    return Logged(r);
}

int CSqlBridge::UpdateBlobFromFile(std::string statement, std::string path)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    short r = 0;
    Check(c->UpdateBlobFromFile(statement, path, &r), c, IID_IDbComponent);
    return Logged(r);
}

int CSqlBridge::FillDataSet(IDataFill* sink, std::string query)
{
    if (!m_bConnected) return 0;
    IDbComponent* c = Component();
    IDbComponentRecordset* raw = nullptr;
    Check(c->Query(query, &raw), c, IID_IDbComponent);
    if (!raw) throw _com_error(E_POINTER);
    std::unique_ptr<IDbComponentRecordset, CReleaser> rs(raw);
    long columns = 0;
    Check(rs->GetFieldCount(&columns), rs.get(), IID_IDbComponentRecordset);
    VARIANT_BOOL state = 0;
    Check(rs->HasRow(&state), rs.get(), IID_IDbComponentRecordset);
    for (int row = 0; state == 1; ++row) {
        if (sink) sink->NewRow();
        for (long column = 0; column < columns; ++column) {
            BSTR name;
            VARIANT value;
            Check(rs->GetField(column, &name, &value), rs.get(), IID_IDbComponentRecordset);
            if (sink) sink->SetValue(static_cast<int>(column), row, name, &value);
            VariantClear(&value);
        }
        VARIANT_BOOL more = 0;
        Check(rs->MoveNext(&more), rs.get(), IID_IDbComponentRecordset);
        state = more != 0 ? 1 : 0;
    }
    return 1;
}

std::string CSqlBridge::GetLastError()
{
    if (!m_pComponent) return std::string();
    BSTR text;
    Check(m_pComponent->GetErrorText(&text), m_pComponent, IID_IDbComponent);
    // The system code page is UTF-8, so the round trip through it keeps
    // every character.
    return text;
}

int CSqlBridge::SetDBErrLogFile(std::string path)
{
    if (path.empty()) return 0;
    m_strLogPath = std::move(path);
    OpenLogFile();
    m_bLogEnabled = 1;
    return 1;
}

int CSqlBridge::OpenLogFile()
{
    return 1;
}

int CSqlBridge::TrackDBError()
{
    if (m_bLogOpen && m_bLogEnabled) {
        char when[64] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(when, sizeof when, "%x %X", &local);
        const std::string line = std::string(when) + "  " + GetLastError();
        WriteLine(m_logFile, line.c_str());
    }
    return 1;
}

void CSqlBridge::WriteLine(std::ofstream& file, const char* text)
{
    if (text) file << text;
    file << "\r\n";
}
