/*
 * Builds a one-band report with a label and expects one page.
 */
#include "platform/report/report.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { Report r; r.AddBand(BandType::btDetail, 5)->AddLabel(0,0,50,5,"Olá"); r.Prepare(); EXPECT_EQ(r.PageCount(), 1); }
