// Tables counted from 1.
#include "base/one_based.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vespra {
namespace {

using Three = OneBased<int, 3>;

// Fills the table through its index and reads it back through begin() and end(), which shows that
// index 1 is the first element in memory order.
TEST(OneBased, IndexesOneToNInOrder) {
    Three table;
    for (int i = 1; i <= 3; ++i) table[i] = 10 * i;
    EXPECT_EQ(std::vector<int>(table.begin(), table.end()), (std::vector<int>{10, 20, 30}));
    const Three& read = table;
    EXPECT_EQ(read[1], 10);
    EXPECT_EQ(read[3], 30);
    EXPECT_EQ(Three::Size(), 3);
    EXPECT_EQ(Three{}, Three{});  // value-initialised
    EXPECT_NE(table, Three{});
}

// Each EXPECT_DEATH statement runs in a child process, so the test itself goes on after it.
TEST(OneBasedDeathTest, AnIndexOutsideTheTableEndsTheProgram) {
    Three table;
    const Three& read = table;
    EXPECT_DEATH(table[0] = 1, "table index 0 outside 1..3");
    EXPECT_DEATH(table[4] = 1, "table index 4 outside 1..3");
    EXPECT_DEATH((void)read[-1], "table index -1 outside 1..3");
}

}  // namespace
}  // namespace vespra
