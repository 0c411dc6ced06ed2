// Under node a test program's exit status is its verdict, and the tests'
// variables reach it: run with VARNOKT_FAIL=1 this must fail.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(NodeVerdict, FailsWhenAsked)
{
    EXPECT_EQ(std::getenv("VARNOKT_FAIL"), nullptr) << "asked to fail";
}
