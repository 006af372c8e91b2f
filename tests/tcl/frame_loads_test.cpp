/*
 * Generates the script of a small imported model and checks it against eleLoadOf(), called
 * directly on the same model. The loop walks the model's loads while a separate counter walks the
 * script's eleLoad lines, so the two must come in the same order. A load that gives no value is
 * passed over without using up a line, and the counter must end exactly at the last line.
 */
#include "tcl/frame_loads.h"

#include "model/number_format.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace kavrin::test {
namespace {

Lines wordsOf(const std::string& line) {
    std::istringstream in(line);
    Lines words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The force diagrams bend their moments with eleLoadOf(): it must give exactly the values
// of the eleLoad lines the script writes, load by load.
TEST(eleLoadOf, GivesTheValuesOfTheScriptsEleLoadLines) {
    Model model = importText(R"(SYSTEM
  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N

JOINT
  1  X=0  Y=0  Z=0
  2  X=6000  Y=0  Z=0
  3  X=6000  Y=4000  Z=3000

MATERIAL
  NAME=C30  IDES=C  M=2.4E-09  W=2.4E-05
    T=0  E=30000  U=.2  A=1E-05

FRAME SECTION
  NAME=EBEAM  MAT=C30  SH=R  T=500,300

FRAME
  1  J=1,2  SEC=EBEAM  NSEG=4  ANG=0
  2  J=2,3  SEC=EBEAM  NSEG=4  ANG=30

LOAD
  NAME=DEAD  CSYS=0
    TYPE=DISTRIBUTED SPAN
      ADD=1  RD=0,1  UZ=-20,-20
      ADD=2  RD=0,1  U1=4,4
      ADD=2  RD=0,1  U2=-7.5,-7.5
      ADD=2  RD=0,1  U3=2,2
      ADD=1  RD=0,1  UX=3,3
      ADD=2  RD=0,1  UZ=-5,-5

END
)");
    Settings settings;
    settings.REC_NODE_DISP = 0;
    const Lines lines = starting(GENOPENSEES(model, settings).lines, "eleLoad ");
    size_t k = 0;
    for (int l = 1; l <= model.NLOAD(); ++l) {
        const auto w = eleLoadOf(model, model.LOADS[l]);
        if (!w) continue;
        SCOPED_TRACE("load " + std::to_string(l));
        ASSERT_LT(k, lines.size());
        const Lines words = wordsOf(lines[k++]);
        ASSERT_EQ(words.size(), 8u);
        EXPECT_EQ(words[2], std::to_string(model.LOADS[l].NUM));
        // Words 0 to 4 hold the command, its options and the element tag, so the numbers start at
        // word 5. They stand in the order Wy, Wz, Wx.
        const double written[] = {parseReal(words[5]), parseReal(words[6]), parseReal(words[7])};
        const double given[] = {w->Wy, w->Wz, w->Wx};
        // Four digits round 1.0005 by at most 0.0005, hence the relative 5e-4. A zero component
        // leaves no tolerance and must be written as exactly zero.
        for (int c = 0; c < 3; ++c)  // the script keeps four digits
            EXPECT_NEAR(written[c], given[c], 5e-4 * std::fabs(given[c])) << "component " << c;
    }
    EXPECT_EQ(k, lines.size());
    EXPECT_GE(k, 4u);
}

}  // namespace
}  // namespace kavrin::test
