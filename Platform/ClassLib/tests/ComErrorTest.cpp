/*
 * Pins the numeric HRESULT values, the success and failure tests, and the message _com_error
 * builds from a code and an optional detail.
 */
#include "ClassLib/ComError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

// A handler for std::exception does not catch _com_error; code that throws it needs a handler of
// its own.
static_assert(!std::is_base_of_v<std::exception, _com_error>);

TEST(ComError, CodesAndMessages)
{
    EXPECT_EQ(E_FAIL, static_cast<HRESULT>(0x80004005u));
    EXPECT_EQ(REGDB_E_CLASSNOTREG, static_cast<HRESULT>(0x80040154u));
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));  // success, with "false" as its answer
    EXPECT_TRUE(FAILED(E_NOINTERFACE));
    EXPECT_TRUE(FAILED(E_OUTOFMEMORY));

    try {
        throw _com_error(E_INVALIDARG, "no such node");
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_INVALIDARG);
        EXPECT_EQ(e.ErrorMessage(), "The parameter is incorrect: no such node");
    }
    EXPECT_EQ(_com_error(static_cast<HRESULT>(0x8123ABCDu)).ErrorMessage(), "Unknown error 0x8123ABCD");
}
