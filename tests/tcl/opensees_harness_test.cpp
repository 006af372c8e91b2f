// Runs generated scripts through a real Tcl interpreter with the OpenSees stand-ins of
// tests/tcl/harness: every command must have the right form and refer only to what was defined.
#include "harness_support.h"
#include "model/text_file.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// A script that breaks one rule, with the complaint it must end in.
struct FaultCase {
    // Names the case in a failure message; it is not compared with anything.
    const char* what;
    Lines script;
    // The whole first line of the error output, without its line break.
    const char* error;
};

// The common start of the faulty scripts. It already takes node tags 1 and 2 and uniaxial material
// tag 1, and its nodes lie one above the other, so an element from 1 to 2 runs along Z. That is
// why the vector 0 0 1 counts as parallel to the axis in the orientation case, while 1 0 0 does
// not.
const Lines HEAD = {"wipe", "model basic -ndm 3 -ndf 6", "node 1 0 0 0", "node 2 0 0 3000",
                    "uniaxialMaterial Elastic 1 3.0E+004"};

// Appends to a copy, so HEAD stays the same for the next case.
Lines with(std::initializer_list<const char*> lines) {
    Lines script = HEAD;
    script.insert(script.end(), lines.begin(), lines.end());
    return script;
}

TEST(OpenSeesHarness, FailsLoudlyOnWhatOpenSeesRejects) {
    // Most faults are reported by the offending command itself. The diaphragm under the plain
    // handler and the mode shape recorder only show once an analysis starts, so those two scripts
    // need the full set of analysis commands down to analyze, and their messages name analyze
    // instead of the command that caused them.
    const FaultCase cases[] = {
        {"fibre section without torsion", with({"section Fiber 1 {", "fiber 0 0 1 1", "}"}),
         "opensees: section Fiber 1: no torsion specified for 3D fiber section"},
        {"undefined fibre material", with({"section Fiber 1 -GJ 1 {", "fiber 0 0 1 7", "}"}),
         "opensees: fiber: refers to uniaxial material 7, which is not defined"},
        {"node defined twice", with({"node 2 1 1 1"}), "opensees: node 2: tag 2 is defined twice"},
        {"element before its section",
         with({"geomTransf Linear 1 1 0 0", "element dispBeamColumn 1 1 2 3 4 1"}),
         "opensees: element dispBeamColumn 1: refers to section 4, which is not defined"},
        {"orientation along the axis",
         with({"section Fiber 1 -GJ 1 {", "}", "geomTransf Linear 1 0 0 1",
               "element dispBeamColumn 1 1 2 3 1 1"}),
         "opensees: element dispBeamColumn 1: orientation vector of transformation 1 is parallel "
         "to the element axis"},
        {"wrong argument count", with({"mass 1 1 1 1"}),
         "opensees: mass 1: expected 6 arguments, got 3: 1 1 1"},
        {"not a number", with({"node 3 0 x 0"}), "opensees: node 3: expected a number, got 'x'"},
        {"brick on six-dof nodes",
         with({"nDMaterial ElasticIsotropic 1 1 0.2", "element stdBrick 1 1 2 1 2 1 2 1 2 1"}),
         "opensees: element stdBrick 1: node 1 has 6 degrees of freedom, the element needs 3"},
        {"load on a missing element",
         with({"pattern Plain 1 Linear {", "eleLoad -ele 9 -type -beamUniform 0 1 0", "}"}),
         "opensees: eleLoad 9: refers to element 9, which is not defined"},
        {"diaphragm under the plain handler",
         with({"rigidDiaphragm 3 2 1", "constraints Plain", "numberer Plain", "system BandGeneral",
               "test EnergyIncr 1.0e-6 200", "algorithm Newton", "integrator LoadControl 0.1",
               "analysis Static", "analyze 10"}),
         "opensees: analyze: the plain constraint handler ignores rigid diaphragms"},
        {"mode shapes before eigen",
         with({"recorder Node -file e.out -time -nodeRange 1 2 -dof 1 2 3 \"eigen 1\"",
               "constraints Plain", "numberer Plain", "system BandGeneral",
               "test EnergyIncr 1.0e-6 200", "algorithm Newton", "integrator LoadControl 0.1",
               "analysis Static", "analyze 10"}),
         "opensees: analyze: mode shape recorders record before any eigen call"},
        {"more modes than masses", with({"mass 2 1 1 0 0 0 0", "eigen 2"}),
         "opensees: eigen: 2 modes need at least 4 nonzero nodal masses, the model has 2"},
        {"old time-series string",
         with({"pattern UniformExcitation 2 1 -accel \"Series -dt 0.02 -filePath GMX.txt\""}),
         "opensees: pattern UniformExcitation 2: expected an integer, got 'Series -dt 0.02 "
         "-filePath GMX.txt'"},
        {"pattern tag twice",
         with({"pattern Plain 1 Linear {", "}", "pattern Plain 1 Linear {", "}"}),
         "opensees: pattern Plain 1: tag 1 is defined twice"},
        {"unknown command", with({"element beamColumn 1 1 2"}),
         "opensees: element: unknown type 'beamColumn'"},
    };
    ScriptFolder folder;
    for (const auto& c : cases) {
        HarnessRun run = folder.run(c.script);
        EXPECT_EQ(run.status, 1) << c.what;
        // The added line break makes the first line match to its end, so a message that merely
        // begins alike fails. Whatever Tcl prints after it, such as its trace of the call, is left
        // open.
        EXPECT_TRUE(run.error.starts_with(std::string(c.error) + "\n")) << c.what << ":\n"
                                                                        << run.error;
    }
}

// Frames of every element type (Timoshenko set below), a rigid link, a diaphragm, a slab, a
// brick with a moment on one of its nodes, masses and two load cases.
const char* const EVERY_ELEMENT_TYPE = R"(JOINT
  1  X=0  Y=0  Z=0
  2  X=6000  Y=0  Z=0
  3  X=0  Y=5000  Z=0
  4  X=6000  Y=5000  Z=0
  5  X=0  Y=0  Z=3000
  6  X=6000  Y=0  Z=3000
  7  X=0  Y=5000  Z=3000
  8  X=6000  Y=5000  Z=3000
  9  X=6500  Y=0  Z=3000
  10  X=12000  Y=0  Z=3000
  11  X=0  Y=10000  Z=3000
  12  X=6000  Y=10000  Z=3000
  13  X=20000  Y=0  Z=0
  14  X=21000  Y=0  Z=0
  15  X=20000  Y=1000  Z=0
  16  X=21000  Y=1000  Z=0
  17  X=20000  Y=0  Z=1000
  18  X=21000  Y=0  Z=1000
  19  X=20000  Y=1000  Z=1000
  20  X=21000  Y=1000  Z=1000
  21  X=12000  Y=0  Z=0

CONSTRAINT
  NAME=1  TYPE=DIAPH  AXIS=Z
    ADD=5
    ADD=6
    ADD=7
    ADD=8

RESTRAINT
  ADD=1  DOF=U1,U2,U3,R1,R2,R3
  ADD=2  DOF=U1,U2,U3,R1,R2,R3
  ADD=3  DOF=U1,U2,U3,R1,R2,R3
  ADD=4  DOF=U1,U2,U3,R1,R2,R3
  ADD=21  DOF=U1,U2,U3,R1,R2,R3
  ADD=13  DOF=U1,U2,U3
  ADD=14  DOF=U1,U2,U3
  ADD=15  DOF=U1,U2,U3
  ADD=16  DOF=U1,U2,U3

MASS
  ADD=5  U1=10  U2=10  U3=0
  ADD=6  U1=10  U2=10  U3=0
  ADD=7  U1=10  U2=10  U3=0
  ADD=8  U1=10  U2=10  U3=0
  ADD=17  U1=1  U2=1  U3=1

MATERIAL
  NAME=C30  IDES=C  M=2.4E-09  W=2.4E-05
    T=0  E=30000  U=.2  A=1E-05
  NAME=S355  IDES=S  M=7.85E-09  W=7.7E-05
    T=0  E=200000  U=.3  A=1.2E-05

FRAME SECTION
  NAME=NCOL  MAT=C30  SH=R  T=400,400
  NAME=DCOL  MAT=C30  SH=P  T=400
  NAME=HCOL  MAT=C30  SH=R  T=400,400
  NAME=ECOL  MAT=C30  SH=R  T=400,400
  NAME=EBEAM  MAT=C30  SH=R  T=500,300
  NAME=TBRACE  MAT=S355  SH=R  T=200,200
  NAME=CBRACE  MAT=S355  SH=P  T=200
  NAME=RLINK  MAT=S355  SH=R  T=100,100
  NAME=ETIM  MAT=S355  SH=I  T=400,180,13.5,8.6,180,13.5
  NAME=PPIPE  MAT=S355  SH=P  T=168.3,8
  NAME=NIPE  MAT=S355  SH=I  T=400,180,13.5,8.6,180,13.5
  NAME=DBOX  MAT=S355  SH=B  T=300,200,12,10

SHELL SECTION
  NAME=SLAB  MAT=C30  MATANG=0  Shell  TH=200,200

FRAME
  1  J=1,5  SEC=NCOL  NSEG=4  ANG=0
  2  J=2,6  SEC=DCOL  NSEG=4  ANG=0
  3  J=3,7  SEC=HCOL  NSEG=4  ANG=0
  4  J=4,8  SEC=ECOL  NSEG=4  ANG=30
  5  J=5,6  SEC=EBEAM  NSEG=4  ANG=0
  6  J=7,8  SEC=NIPE  NSEG=4  ANG=0
  7  J=5,7  SEC=PPIPE  NSEG=4  ANG=0
  8  J=6,8  SEC=DBOX  NSEG=4  ANG=0
  9  J=1,6  SEC=TBRACE  NSEG=4  ANG=0
  10  J=2,5  SEC=CBRACE  NSEG=4  ANG=0
  11  J=6,9  SEC=RLINK  NSEG=4  ANG=0  IREL=R2,R3
  12  J=9,10  SEC=ETIM  NSEG=4  ANG=0
  13  J=21,10  SEC=ECOL  NSEG=4  ANG=0

SHELL
  1  J=7,8,11,12  SEC=SLAB

SOLID
  1  J=13,14,15,16,17,18,19,20  SEC=1

LOAD
  NAME=DEAD  CSYS=0
    TYPE=DISTRIBUTED SPAN
      ADD=5  RD=0,1  UZ=-20,-20
      ADD=6  RD=0,1  U1=-5,-5
      ADD=7  RD=0,1  U3=2,2
      ADD=12  RD=0,1  UZ=-10,-10
    TYPE=FORCE
      ADD=8  UZ=-50000
  NAME=PUSH  CSYS=0
    TYPE=FORCE
      ADD=8  UX=10000
      ADD=20  UX=100  RZ=5
)";

// The two indices follow the order of the FRAME SECTION table in the text: 9 is ETIM and 10 is
// PPIPE. A section inserted above them would shift both, and the changes would land on other
// sections.
Model everyElementType() {
    Model model = importText(EVERY_ELEMENT_TYPE);
    model.SECTIONS[9].TY = ELASTIC_TIMOSHENKO_BEAM;
    model.SECTIONS[10].TY = DISP_BEAM_COLUMN;  // a pipe of fibres
    return model;
}

// Seven analysis types, the aggregator off and on, and two file modes make 28 scripts from the
// same model. What is checked is that each runs to its end and defines the expected number of
// things, not any computed result.
TEST(OpenSeesHarness, VariedModelRunsUnderEverySetting) {
    ScriptFolder folder;
    for (int type = 1; type <= 7; ++type)
        for (int aggregator : {0, -1})
            for (int fileMode : {0, 1}) {
                Settings settings;
                settings.ANA_TYPE = type;
                // The text defines two load cases, DEAD and then PUSH, so 1 and 2 both stay in
                // range.
                settings.ANA_LCASE = 1;
                settings.ANA_LVEC = 2;
                settings.ANA_NSTEP = 5;
                settings.DISP_NSTEP = 5;
                settings.CTRL_NODE = 22;  // the floor's own master (the file lists its tops)
                // Three modes fit the nodal masses: the floor's four corner masses leave it three
                // freedoms, two sways and a turn, and joint 17 on the brick adds three
                // translations, six in all.
                settings.NUM_MODES = 3;
                settings.SEC_AGGREGATOR = aggregator;
                settings.REC_FILE_MODE = fileMode;
                // Tied to the file mode to spare another loop: both shell settings are covered,
                // but each with one file mode only.
                settings.SHELL_ELEM_TYPE = fileMode;
                settings.REC_ELE_FORCE = settings.REC_SEC_DEFORM = settings.REC_MODAL = -1;
                Model model = everyElementType();
                Script script = GENOPENSEES(model, settings);
                HarnessRun run = folder.run(script.lines);
                const std::string what = "type " + std::to_string(type) + " aggregator " +
                                         std::to_string(aggregator) + " file mode " +
                                         std::to_string(fileMode);
                // A script that failed may have no summary, so the test stops here with the
                // interpreter's error. The counts below add up as 13 + 1 + 1 = 15 elements; the
                // sections are 8 + 1 = 9, and 6 more with the aggregator on make 15. The space
                // after the number keeps 15 from matching 150.
                ASSERT_EQ(run.status, 0) << what << "\n" << run.error;
                // 13 frames, one shell, one brick; 8 fibre sections (6 of them aggregated) and a
                // plate; the 21 joints and the floor's master.
                EXPECT_TRUE(run.summary.starts_with("nodes 22 elements 15 sections " +
                                                    std::to_string(aggregator ? 15 : 9) + " "))
                    << what << ": " << run.summary;
            }
}

// Takes models read from the example files through each of the seven analysis types. Unlike the
// test above it goes on after a failure, so one run lists every example and type that fails.
TEST(OpenSeesHarness, ExampleScriptsRunUnderEveryAnalysisType) {
    ScriptFolder folder;
    for (const char* example : {"portal2d.s2k", "building3d.s2k"}) {
        for (int type = 1; type <= 7; ++type) {
            Settings settings;
            settings.ANA_TYPE = type;
            settings.ANA_LVEC = 2;
            settings.NUM_MODES = 2;  // the examples have four nonzero masses
            settings.REC_SEC_DEFORM = -1;
            settings.REC_MODAL = -1;
            Model model = importText(readBytes(examplePath(example)));
            HarnessRun run = folder.run(GENOPENSEES(model, settings).lines);
            EXPECT_EQ(run.status, 0) << example << " type " << type << "\n" << run.error;
            // Type 4 is the one whose script takes no analysis steps; the other six must report
            // some.
            const bool analyses = type != 4;
            // An empty summary does not contain the searched text either, so for the six stepping
            // types a failed run would pass this check. The status check before it is what catches
            // that.
            EXPECT_EQ(run.summary.find(" steps 0 ") == std::string::npos, analyses)
                << example << " type " << type << ": " << run.summary;
        }
    }
}

// These scripts are stored files run as they are, with no model or generator involved, so a
// failure here points to the harness or the stored script. All four define the same tower, so one
// set of counts holds whatever the analysis.
TEST(OpenSeesHarness, TowerReferenceScriptsRun) {
    for (const char* name : {"pushover", "gravity-single-file", "modal", "time-history"}) {
        ScriptFolder folder;
        // The name serves as both folder and file, as in tower/modal/modal.tcl.
        const std::string reference =
            fixturePath("tower/" + std::string(name) + "/" + name + ".tcl");
        // The file is split into lines because run takes lines and writes them out again under the
        // given name.
        HarnessRun run =
            folder.run(TextLines::fromFileBytes(readBytes(reference)).toVector(), "tower.tcl");
        EXPECT_EQ(run.status, 0) << name << "\n" << run.error;
        EXPECT_TRUE(run.summary.starts_with("nodes 142 elements 290 sections 2 "))
            << name << ": " << run.summary;
    }
}

}  // namespace
}  // namespace kavrin::test
