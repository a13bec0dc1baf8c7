// Blob calls whose arguments cannot describe a buffer are refused before
// the component is asked, and the stored blob stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SqlBridge/DBFactory.h"
#include "SqlBridge/SqlBridge.h"
#include "TestKit/TestKit.h"

namespace {

class BlobArguments : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_b = static_cast<CSqlBridge*>(CDBFactory::GetSingle(DATASERVICE_COMPONENT));
        ASSERT_EQ(m_b->Init(), 1);
        ASSERT_EQ(m_b->Connect((qntest::MakeDir("blobargs") / "t.db").string(), "", ""), 1);
        ASSERT_EQ(m_b->ExecuteNonQuery("create table t(a, b)"), 1);
        ASSERT_EQ(m_b->ExecuteNonQuery("insert into t values (1, x'6869')"), 1);
    }
    void TearDown() override
    {
        m_b->DisConnect();
        CDBFactory::Release();
    }
    HRESULT Raised(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const _com_error& e) {
            return e.Error();
        }
        return S_OK;
    }
    std::string Stored()
    {
        std::string text;
        m_b->Retrieve(text, "select hex(b) from t where a = 1");
        return text;
    }
    CSqlBridge* m_b = nullptr;
};

TEST_F(BlobArguments, ABufferThatIsNoneIsRefused)
{
    const unsigned char two[] = {'o', 'k'};
    const struct {
        const char* what;
        const unsigned char* data;
        int length;
        HRESULT error;
    } updates[] = {
        {"negative length", two, -1, E_INVALIDARG},
        {"far negative length", two, -2000000000, E_INVALIDARG},
        {"no bytes for a length", nullptr, 5, E_POINTER},
    };
    for (const auto& u : updates) {
        EXPECT_EQ(Raised([&] { m_b->UpdateBlob("update t set b = ? where a = 1", u.data, u.length); }), u.error)
            << u.what;
        EXPECT_EQ(Stored(), "6869") << u.what;
    }
    unsigned char* data = nullptr;
    int length = 7;
    EXPECT_EQ(Raised([&] { m_b->SelectBlob("select b from t", nullptr, &length); }), E_POINTER);
    EXPECT_EQ(Raised([&] { m_b->SelectBlob("select b from t", &data, nullptr); }), E_POINTER);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(data, nullptr);
}

}  // namespace
