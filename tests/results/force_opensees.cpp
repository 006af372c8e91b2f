// The element force files as real OpenSees writes them for the scripts the generator writes: the
// number of values each element type records, and force diagrams against closed-form results.
// Every test runs OpenSees ($KAVRIN_OPENSEES) in a folder of its own and skips without it.
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "results/force_diagram.h"
#include "results/force_results.h"
#include "s2k/importer.h"
#include "tcl/generator.h"
#include "tower_results.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <sstream>

namespace kavrin::test {
namespace {

const char* const kHeader = R"(SYSTEM
  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N

MATERIAL
  NAME=STEEL  IDES=S  M=7.85E-09  W=7.7E-05
    T=0  E=200000  U=.3  A=1.2E-05

FRAME SECTION
  NAME=XSEC  MAT=STEEL  SH=R  T=300,200
  NAME=RLINK  MAT=STEEL  SH=R  T=300,200
)";

Model importText(const std::string& blocks) {
    Model model;
    ImportLog log;
    importModel(linesOf(kHeader + ("\n" + blocks) + "\nEND\n"), model, nullptr, log);
    return model;
}

// Writes the script of MODEL with SETTINGS (element forces recorded, two load steps unless
// SETTINGS says otherwise) into DIR and runs OpenSees there.
void runOpenSees(Model model, Settings settings, const TempDir& dir) {
    settings.REC_ELE_FORCE = -1;
    const Script script = GENOPENSEES(model, settings);
    writeTextFile(dir.file("model.tcl"), script.lines);
    const ProcessResult run = runProcessIn(dir.path().string(), openSeesProgram(), {"model.tcl"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(dir.file("ele1.out"))) << run.err;
}

Settings twoSteps() {
    Settings settings;
    settings.ANA_NSTEP = 2;
    return settings;
}

// The number of fields of the last line of FILE.
int fieldsOfLastLine(const std::string& file) {
    const TextLines lines = readTextFile(file);
    std::istringstream words{std::string(lines[lines.size() - 1])};
    int count = 0;
    for (std::string word; words >> word;)
        ++count;
    return count;
}

// One cantilever from (0, 0, 0) to (1000, 0, 0) of element type TYPE, loaded at its tip: forces
// (100, 200, 300) on a beam-column; along the member only on a truss, whose tip may move along
// it alone; moments (10, 20, 30) on a rigid link, whose tip stands at its root.
Model cantileverOf(int type) {
    const bool truss = type == TRUSS || type == COROT_TRUSS, rigid = type == RIGID_BEAM;
    Model model = importText(
        std::string(R"(JOINT
  1  X=0  Y=0  Z=0
  2  X=1000  Y=0  Z=0

RESTRAINT
  ADD=1  DOF=U1,U2,U3,R1,R2,R3
)") + (truss ? "  ADD=2  DOF=U2,U3,R1,R2,R3\n" : "") +
        "\nFRAME\n" +
        (rigid ? "  1  J=1,2  SEC=RLINK  NSEG=3  ANG=0  IREL=R2\n"
               : "  1  J=1,2  SEC=XSEC  NSEG=3  ANG=0\n") +
        "\nLOAD\n  NAME=TIP  CSYS=0\n    TYPE=FORCE\n" +
        (rigid ? "      ADD=2  RX=10  RY=20  RZ=30\n" : "      ADD=2  UX=100  UY=200  UZ=300\n"));
    model.SECTIONS[1].TY = type;
    return model;
}

TEST(ElementForceFiles, EachElementTypeWritesItsOwnNumberOfValues) {
    KAVRIN_REQUIRE_OPENSEES();
    // Values per step of one element, as OpenSees 3.8 writes them for "localForce".
    const struct {
        int type;
        int width;
    } cases[] = {
        {ELASTIC_BEAM_COLUMN, 12},
        {NONLINEAR_BEAM_COLUMN, 12},
        {DISP_BEAM_COLUMN, 12},
        {BEAM_WITH_HINGE, 12},
        {TRUSS, 12},
        {COROT_TRUSS, 0},
        {RIGID_BEAM, 3},
        {ELASTIC_TIMOSHENKO_BEAM, 12},
    };
    for (const auto& c : cases) {
        for (int aggregator : {0, -1}) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " aggregator " +
                         std::to_string(aggregator));
            const Model model = cantileverOf(c.type);
            Settings settings = twoSteps();
            settings.SEC_AGGREGATOR = aggregator;
            TempDir dir;
            runOpenSees(model, settings, dir);
            EXPECT_EQ(fieldsOfLastLine(dir.file("ele1.out")), 1 + c.width);

            const ElementForces forces = LOAD_ELEMENT_FORCES(model, dir.path().string(), {});
            const FrameEndForces& tip = forces.frames[1];
            EXPECT_EQ(endForceWidth(tip.layout), c.width);
            EXPECT_EQ(forces.time(), 1);
            if (c.type == RIGID_BEAM) {
                EXPECT_NEAR(tip.values[0], 10, 1e-9);
                EXPECT_NEAR(tip.values[1], 20, 1e-9);
                EXPECT_NEAR(tip.values[2], 30, 1e-9);
                continue;
            }
            if (!tip.hasComponents()) continue;
            // Internal forces of the cantilever: tension, shears equal to the tip loads, moments
            // of the tip loads at the root and none at the tip.
            const double bending = c.type == TRUSS ? 0 : 1;
            const double atI[6] = {100, 200 * bending,     300 * bending,
                                   0,   -300000 * bending, 200000 * bending};
            const double atJ[6] = {100, atI[1], atI[2], 0, 0, 0};
            for (int k = FORCE_N; k <= FORCE_MZ; ++k) {
                EXPECT_NEAR(tip.internalForce(k, false), atI[k], 1e-6 + 1e-9 * std::fabs(atI[k]))
                    << forceComponentTable()[size_t(k)].name << " at I";
                EXPECT_NEAR(tip.internalForce(k, true), atJ[k], 1e-6)
                    << forceComponentTable()[size_t(k)].name << " at J";
            }
        }
    }
}

TEST(ElementForceFiles, TheGeometricTransformationChangesNoWidth) {
    KAVRIN_REQUIRE_OPENSEES();
    for (int type : {ELASTIC_BEAM_COLUMN, NONLINEAR_BEAM_COLUMN, DISP_BEAM_COLUMN, BEAM_WITH_HINGE,
                     ELASTIC_TIMOSHENKO_BEAM}) {
        for (int transformation : {2, 3}) {  // P-Delta, corotational
            SCOPED_TRACE("type " + std::to_string(type) + " transformation " +
                         std::to_string(transformation));
            Model model = cantileverOf(type);
            model.SECTIONS[1].GEO_TRANSF = transformation;
            TempDir dir;
            runOpenSees(model, twoSteps(), dir);
            EXPECT_EQ(fieldsOfLastLine(dir.file("ele1.out")), 13);
            EXPECT_NO_THROW(LOAD_ELEMENT_FORCES(model, dir.path().string(), {}));
        }
    }
}

// The beam-column types whose end forces the closed-form checks read.
const int kBeamTypes[] = {ELASTIC_BEAM_COLUMN, NONLINEAR_BEAM_COLUMN, DISP_BEAM_COLUMN,
                          ELASTIC_TIMOSHENKO_BEAM};

ForceDiagram diagramOf(const Model& model, const Settings& settings, const TempDir& dir,
                       int component) {
    const ElementForces forces = LOAD_ELEMENT_FORCES(model, dir.path().string(), {});
    ForceChoices choices;
    choices.component = component;
    return makeForceDiagram(model, settings, forces, choices, 1);
}

TEST(ForceDiagramInOpenSees, CantileverMomentRunsFromPLAtTheRootToNothingAtTheTip) {
    KAVRIN_REQUIRE_OPENSEES();
    const double P = 1000, L = 3000;
    for (int type : kBeamTypes) {
        SCOPED_TRACE(type);
        Model model = importText(R"(JOINT
  1  X=0  Y=0  Z=0
  2  X=3000  Y=0  Z=0

RESTRAINT
  ADD=1  DOF=U1,U2,U3,R1,R2,R3

FRAME
  1  J=1,2  SEC=XSEC  NSEG=3  ANG=0

LOAD
  NAME=TIP  CSYS=0
    TYPE=FORCE
      ADD=2  UZ=-1000
)");
        model.SECTIONS[1].TY = type;
        TempDir dir;
        runOpenSees(model, twoSteps(), dir);
        const ForceDiagram diagram = diagramOf(model, twoSteps(), dir, FORCE_MY);
        ASSERT_EQ(diagram.members.size(), 1u);
        const MemberDiagram& m = diagram.members[0];
        // Hogging: the top, toward local z (up), in tension.
        EXPECT_NEAR(m.atI, P * L, 1e-6 * P * L);
        EXPECT_NEAR(m.atJ, 0, 1e-6 * P * L);
        EXPECT_EQ(m.bulge, 0);
        EXPECT_NEAR(diagramValue(m, 0.5), P * L / 2, 1e-6 * P * L);
        EXPECT_NEAR(m.toward[2], 1, 1e-12);
        EXPECT_NEAR(diagramOf(model, twoSteps(), dir, FORCE_VZ).members[0].atI, -P, 1e-6 * P);
    }
}

TEST(ForceDiagramInOpenSees, FixedBeamUnderUniformLoadFollowsTheParabola) {
    KAVRIN_REQUIRE_OPENSEES();
    const double w = 20, L = 6000;
    for (int type : kBeamTypes) {
        SCOPED_TRACE(type);
        // Fixed at both ends; end J may slide along the beam so that the run has a free degree.
        Model model = importText(R"(JOINT
  1  X=0  Y=0  Z=0
  2  X=6000  Y=0  Z=0

RESTRAINT
  ADD=1  DOF=U1,U2,U3,R1,R2,R3
  ADD=2  DOF=U2,U3,R1,R2,R3

FRAME
  1  J=1,2  SEC=XSEC  NSEG=3  ANG=0

LOAD
  NAME=DEAD  CSYS=0
    TYPE=DISTRIBUTED SPAN
      ADD=1  RD=0,1  UZ=-20,-20
)");
        model.SECTIONS[1].TY = type;
        TempDir dir;
        runOpenSees(model, twoSteps(), dir);
        const ForceDiagram diagram = diagramOf(model, twoSteps(), dir, FORCE_MY);
        ASSERT_EQ(diagram.members.size(), 1u);
        const MemberDiagram& m = diagram.members[0];
        const double tolerance = 1e-6 * w * L * L;
        EXPECT_NEAR(m.atI, w * L * L / 12, tolerance);  // hogging at both ends
        EXPECT_NEAR(m.atJ, w * L * L / 12, tolerance);
        EXPECT_NEAR(diagramValue(m, 0.5), -w * L * L / 24, tolerance);  // sagging at midspan
        ASSERT_TRUE(diagramPeak(m));
        EXPECT_NEAR(*diagramPeak(m), 0.5, 1e-6);
        // Where the parabola crosses zero: L/2 (1 -+ 1/sqrt 3) from end I.
        EXPECT_NEAR(diagramValue(m, 0.5 * (1 - 1 / std::sqrt(3.0))), 0, tolerance);
    }
}

TEST(ForceDiagramInOpenSees, PortalColumnShearsAddUpToTheLateralLoad) {
    KAVRIN_REQUIRE_OPENSEES();
    const double H = 10000;
    for (int type : {ELASTIC_BEAM_COLUMN, NONLINEAR_BEAM_COLUMN}) {
        SCOPED_TRACE(type);
        Model model = importText(R"(JOINT
  1  X=0  Y=0  Z=0
  2  X=5000  Y=0  Z=0
  3  X=0  Y=0  Z=3000
  4  X=5000  Y=0  Z=3000

RESTRAINT
  ADD=1  DOF=U1,U2,U3,R1,R2,R3
  ADD=2  DOF=U1,U2,U3,R1,R2,R3
  ADD=3  DOF=U2,R1,R3
  ADD=4  DOF=U2,R1,R3

FRAME
  1  J=1,3  SEC=XSEC  NSEG=3  ANG=0
  2  J=2,4  SEC=XSEC  NSEG=3  ANG=0
  3  J=3,4  SEC=RLINK  NSEG=3  ANG=0

LOAD
  NAME=LATERAL  CSYS=0
    TYPE=FORCE
      ADD=3  UX=10000
)");
        model.SECTIONS[1].TY = type;
        model.SECTIONS[2].TY = ELASTIC_BEAM_COLUMN;  // the beam
        TempDir dir;
        runOpenSees(model, twoSteps(), dir);
        // The columns' local z is global X.
        const ForceDiagram shear = diagramOf(model, twoSteps(), dir, FORCE_VZ);
        ASSERT_EQ(shear.members.size(), 3u);
        const MemberDiagram &left = shear.members[0], &right = shear.members[1];
        EXPECT_NEAR(left.toward[0], 1, 1e-12);
        EXPECT_NEAR(left.atI + right.atI, H, 1e-6 * H);
        EXPECT_NEAR(left.atJ + right.atJ, H, 1e-6 * H);
        EXPECT_GT(left.atI, 0);
        EXPECT_GT(right.atI, 0);
    }
}

// The tower's pushover, generated and drawn by kavrin-cli from the files OpenSees writes.
TEST(ForceDiagramInOpenSees, TowerPushoverAtItsLastStep) {
    KAVRIN_REQUIRE_OPENSEES();
    TempDir dir;
    const std::vector<std::string> sets = {"--set", "ANA_TYPE=3",     "--set", "ANA_LCASE=1",
                                           "--set", "ANA_LVEC=2",     "--set", "CTRL_NODE=142",
                                           "--set", "ANA_NSTEP=10",   "--set", "DISP_NSTEP=40",
                                           "--set", "CTRL_DISP=1.25", "--set", "REC_ELE_FORCE=-1"};
    std::vector<std::string> generate = {"project", fixturePath("tower/tower.s2k"), "-o",
                                         dir.file("tower.kavrin")};
    generate.insert(generate.end(), sets.begin(), sets.end());
    // The project lives beside a copy of the model, as an engineer keeps them.
    std::filesystem::copy_file(fixturePath("tower/tower.s2k"), dir.file("tower.s2k"));
    generate[1] = dir.file("tower.s2k");
    ASSERT_EQ(runCli(generate).status, 0);
    ProcessResult run = runCli({"generate", dir.file("tower.kavrin"), "-o", dir.file("tower.tcl")});
    ASSERT_EQ(run.status, 0) << run.err;
    run = runProcessIn(dir.path().string(), openSeesProgram(), {"tower.tcl"});
    ASSERT_EQ(run.status, 0) << run.err;

    run = runCli({"forces", dir.file("tower.kavrin"), "--results", dir.path().string(), "-o",
                  dir.file("forces.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    const TextLines csv = readTextFile(dir.file("forces.csv"));
    ASSERT_EQ(csv.size(), 291u);  // the header and 290 frames
    EXPECT_EQ(csv[0], "frame,element,N_I,Vy_I,Vz_I,T_I,My_I,Mz_I,N_J,Vy_J,Vz_J,T_J,My_J,Mz_J");

    Model model = towerModel();
    Settings settings;
    settings.ANA_TYPE = GRAVITY_PUSHOVER, settings.ANA_LCASE = 1, settings.ANA_LVEC = 2;
    settings.ANA_NSTEP = 10, settings.DISP_NSTEP = 40;
    const ElementForces forces = LOAD_ELEMENT_FORCES(model, dir.path().string(), {});
    ASSERT_EQ(forces.steps(), 50);
    const double lambda = forces.time();  // the pushover's load factor
    EXPECT_GT(lambda, 1);

    // The ground columns carry the storey forces 1000 .. 10000 (55000 in all) times the load
    // factor in shear, and the whole dead load in compression.
    double baseShear = 0, baseAxial = 0, deadLoad = 0;
    const std::vector<BeamUniformLoad> spans = spanLoadsAt(model, settings, forces);
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        const FrameEndForces& end = forces.frames[size_t(f)];
        const TNODE &i = model.NODES[frame.I], &j = model.NODES[frame.J];
        const double length = std::hypot(j.X - i.X, j.Y - i.Y, j.Z - i.Z);
        if (i.Z == 0 && j.Z > 0) {
            baseShear += end.internalForce(FORCE_VZ, false);
            baseAxial += end.internalForce(FORCE_N, false);
        }
        // Each beam's shear changes by its span load, which the gravity holds at full value.
        const double wz = spans[size_t(f)].Wz;
        deadLoad -= wz * length;
        // OpenSees writes six digits.
        const double vi = end.internalForce(FORCE_VZ, false),
                     vj = end.internalForce(FORCE_VZ, true);
        EXPECT_NEAR(vj - vi, -wz * length, 1e-5 * (std::fabs(vi) + std::fabs(vj)) + 1e-6)
            << "frame " << f;
        // The CSV row holds the same numbers.
        EXPECT_EQ(csv[size_t(f)].substr(0, csv[size_t(f)].find(',', csv[size_t(f)].find(',') + 1)),
                  std::to_string(f) + (i.Z == j.Z ? ",elasticBeamColumn" : ",nonlinearBeamColumn"));
    }
    // The dead load as the model states it: 30 N/mm along each loaded beam.
    double stated = 0;
    for (int l = 1; l <= model.NLOAD(); ++l) {
        const TLOAD& load = model.LOADS[l];
        if (load.TY != 2 || load.LCASE != "DEAD") continue;
        const TFRAME& frame = model.FRAMES[load.NUM];
        const TNODE &i = model.NODES[frame.I], &j = model.NODES[frame.J];
        stated += -load.F1 * std::hypot(j.X - i.X, j.Y - i.Y, j.Z - i.Z);
    }
    EXPECT_GT(stated, 0);
    EXPECT_NEAR(deadLoad, stated, 1e-9 * stated);
    EXPECT_NEAR(baseShear, 55000 * lambda, 1e-5 * 55000 * lambda);
    EXPECT_NEAR(baseAxial, -stated, 1e-5 * stated);

    // The moment diagram in the elevation, with and without it.
    run = runCli({"render", dir.file("tower.kavrin"), "--results", dir.path().string(), "--forces",
                  "My", "--view", "xz", "-o", dir.file("my.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(dir.file("my.png")));
    ASSERT_FALSE(image.isNull());
    int filled = 0, hatched = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            filled += p == qRgb(255, 140, 0);
            hatched += p == qRgb(0, 0, 255);
        }
    EXPECT_GT(filled, 1000);
    EXPECT_GT(hatched, 1000);
}

}  // namespace
}  // namespace kavrin::test
