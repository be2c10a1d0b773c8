#pragma once
// The figures' small world as the parameter checks see it: the user may see both companies,
// company 1 is the session's company, and company 1 has a small chart of accounts.

#include "tests/figures/FiguresFixture.h"

namespace figurestest {

// Accounts of company 1: 100 synthetic (parent of the others), 110 and 120 analytic, 130
// inactive. Group 50 of family 1 is inactive.
enum Account : int { kSynthetic = 100, kRent = 110, kPower = 120, kInactive = 130 };
constexpr int kInactiveGroup = 50;

class ParameterWorldTest : public FiguresTest {
protected:
    void SetUp() override;
    // The codes under an IN-list key, ascending.
    QList<int> inList(int key);
    // A stock row in warehouse 1 that gives the January movement query a row.
    void someMovement();
};

}  // namespace figurestest
