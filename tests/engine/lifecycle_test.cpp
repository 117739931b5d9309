// Hook order over a component's life: build, show/hide, first frame, steps, destruction.
#include <gtest/gtest.h>

#include "probe.h"
#include "param_names.h"

namespace gi::test {
namespace {

// Records the hooks that probes fire and checks their order while nodes are built, shown, hidden,
// stepped and destroyed, and then checks node references and paths. Probes write "node:hook"
// entries into a shared log, and take returns that log and empties it, so a comparison covers only
// what happened since the previous take. Destroying a node disables it at once, but its destroyed
// hook waits for the end of a frame.
class Lifecycle : public ::testing::Test {
 protected:
  Log log;  // before the engine: its shutdown still logs
  Engine engine;

  Probe& probe(Node& n) { return n.add<Probe>(log); }
  Log take() { return std::exchange(log, {}); }
};

TEST_F(Lifecycle, FullLifeInOrder) {
  NodeRef a, b;
  engine.scenes().registerScene("S", [&](Engine&, Node& root) {
    Node& na = root.addChild("A");
    probe(na);
    Node& nb = na.addChild("B");
    probe(nb);
    Node& panel = root.addChild("P");
    panel.setActive(false);  // hidden at build: created, but not enabled
    probe(panel);
    probe(root.addChild("C"));
    a = na.ref();
    b = nb.ref();
  });
  engine.scenes().startWith("S");
  // In a scene build the whole tree is created before anything is enabled. Outside a build, each
  // component is created and enabled as soon as it is added.
  EXPECT_EQ(take(), (Log{"A:created", "B:created", "P:created", "C:created", "A:enabled", "B:enabled",
                         "C:enabled"}));

  engine.frame(1 / 60.f);
  EXPECT_EQ(take(), (Log{"A:first", "B:first", "C:first", "A:step", "B:step", "C:step"}));

  Node* na = engine.resolve(a);
  na->setActive(false);
  EXPECT_EQ(take(), (Log{"A:disabled", "B:disabled"}));
  na->setActive(true);  // shown again: enabled again, but no second first frame
  engine.find("P")->setActive(true);
  EXPECT_EQ(take(), (Log{"A:enabled", "B:enabled", "P:enabled"}));

  engine.frame(1 / 60.f);
  // P's first frame comes before the step of A, although A is earlier in the tree: first frames
  // form a pass of their own.
  EXPECT_EQ(take(), (Log{"P:first", "A:step", "B:step", "P:step", "C:step"}));

  na->destroy();  // inactive at once, freed at the end of the frame
  EXPECT_EQ(take(), (Log{"A:disabled", "B:disabled"}));
  EXPECT_FALSE(na->activeInHierarchy());
  EXPECT_EQ(engine.resolve(a), na);
  engine.frame(1 / 60.f);
  EXPECT_EQ(take(), (Log{"P:step", "C:step", "A:destroyed", "B:destroyed"}));
  // The raw pointer na dangles after that frame, so from here on only the references and a lookup
  // by name are used.
  EXPECT_EQ(engine.resolve(a), nullptr);
  EXPECT_EQ(engine.resolve(b), nullptr);
  EXPECT_EQ(engine.find("A"), nullptr);
}

TEST_F(Lifecycle, ComponentAddedOutsideABuildIsCreatedAtOnce) {
  Node& n = engine.root().addChild("N");
  probe(n);
  Node& hidden = engine.root().addChild("H");
  hidden.setActive(false);
  probe(hidden);
  EXPECT_EQ(take(), (Log{"N:created", "N:enabled", "H:created"}));
}

TEST_F(Lifecycle, HookTraceSeesEveryHook) {
  Log traced;
  // The trace needs no Probe: the plain Component added below reports its hooks too.
  engine.hookTrace = [&](const std::string& s) { traced.push_back(s); };
  Node& n = engine.root().addChild("N");
  n.add<Component>();
  engine.frame(0.1f);
  n.destroy();
  engine.frame(0.1f);
  EXPECT_EQ(traced, (Log{"N:created", "N:enabled", "N:first", "N:step", "N:disabled", "N:destroyed"}));
}

// A step that destroys a node, or adds one, must leave the traversal intact.
struct StepAction {
  const char* name;
  const char* actor;   // whose step acts
  const char* target;  // the node it destroys ("" = adds a node "New" instead)
  Log frame1;          // hooks of the frame in which it acts
  Log frame2;
};
void PrintTo(const StepAction& c, std::ostream* os) { *os << c.name; }

// Lifecycle is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StepMutation : public Lifecycle, public ::testing::WithParamInterface<StepAction> {};

TEST_P(StepMutation, TraversalSurvives) {
  const StepAction& c = GetParam();
  for (const char* name : {"X", "Y", "Z"}) probe(engine.root().addChild(name));
  engine.frame(0.1f);
  // Drops the hooks of building and of the first frame, so that frame1 starts with the step in
  // which the actor acts.
  take();
  Probe* actor = engine.find(c.actor)->get<Probe>();
  bool acted = false;
  actor->onStepDo = [&](Probe& p) {
    // The step hook fires every frame. Without this flag the second frame would add another node,
    // or look up a target that is already gone.
    if (acted) return;
    acted = true;
    if (*c.target)
      p.engine().find(c.target)->destroy();
    else
      probe(p.engine().root().addChild("New"));
  };
  engine.frame(0.1f);
  EXPECT_EQ(take(), c.frame1);
  engine.frame(0.1f);
  EXPECT_EQ(take(), c.frame2);
}

// A later sibling destroyed before its turn is not stepped, while an earlier one has already had
// its step. A node added during the steps is enabled at once but has its first frame and first
// step in the next frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepMutation,
    ::testing::Values(
        StepAction{"DestroysItself", "Y", "Y",
                   {"X:step", "Y:step", "Y:disabled", "Z:step", "Y:destroyed"},
                   {"X:step", "Z:step"}},
        StepAction{"DestroysLaterSibling", "X", "Z",
                   {"X:step", "Z:disabled", "Y:step", "Z:destroyed"},
                   {"X:step", "Y:step"}},
        StepAction{"DestroysEarlierSibling", "Z", "X",
                   {"X:step", "Y:step", "Z:step", "X:disabled", "X:destroyed"},
                   {"Y:step", "Z:step"}},
        StepAction{"AddsNodeThatStartsNextFrame", "X", "",
                   {"X:step", "New:created", "New:enabled", "Y:step", "Z:step"},
                   {"New:first", "X:step", "Y:step", "Z:step", "New:step"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, DestroyedHookMayDestroyMoreInTheSameFrame) {
  Node& a = engine.root().addChild("A");
  Node& b = engine.root().addChild("B");
  // B is destroyed only after the steps, so it still gets its first frame and step. Its removal
  // then joins the one under way and finishes in the same frame.
  probe(a).onDestroyedDo = [&](Probe&) { b.destroy(); };
  probe(b);
  take();
  a.destroy();
  engine.frame(0.1f);
  EXPECT_EQ(take(), (Log{"A:disabled", "B:first", "B:step", "A:destroyed", "B:disabled", "B:destroyed"}));
  EXPECT_TRUE(engine.root().children().empty());
}

TEST_F(Lifecycle, ChildAndParentBothDestroyed) {
  Node& a = engine.root().addChild("A");
  Node& b = a.addChild("B");
  probe(a);
  probe(b);
  take();
  b.destroy();
  a.destroy();
  engine.frame(0.1f);
  // Both passes follow the order of the destroy calls. B is reported once in each, although
  // destroying its parent covers it as well.
  EXPECT_EQ(take(), (Log{"B:disabled", "A:disabled", "B:destroyed", "A:destroyed"}));
}

TEST_F(Lifecycle, EngineShutdownRetiresEverything) {
  {
    Engine e;
    Node& n = e.root().addChild("N");
    n.add<Probe>(log);
    // Surviving a scene load does not exempt a node from shutdown. The inner scope ends the engine
    // before the log is checked.
    n.setSurvivesLoad(true);
  }
  EXPECT_EQ(take(), (Log{"N:created", "N:enabled", "N:disabled", "N:destroyed"}));
}

TEST(NodeRefs, StaleRefStaysNullWhenTheSlotIsReused) {
  Engine engine;
  Node& a = engine.root().addChild("A");
  NodeRef old = a.ref();
  a.destroy();
  // The slot is freed only when the frame carries out the destruction; without this frame B would
  // get another index.
  engine.frame(0.1f);
  Node& b = engine.root().addChild("B");
  EXPECT_EQ(b.ref().index, old.index);  // the slot is reused...
  EXPECT_EQ(engine.resolve(old), nullptr);  // ...under a new generation
  EXPECT_EQ(engine.resolve(b.ref()), &b);
  EXPECT_EQ(engine.resolve(NodeRef{}), nullptr);
}

TEST(NodePaths, FindIsRelativeAndPathOmitsTheRoot) {
  Engine engine;
  Node& canvas = engine.root().addChild("Canvas");
  Node& panel = canvas.addChild("ReinforcePanel");
  Node& buy = panel.addChild("Buy0");
  panel.addChild("Buy1");
  EXPECT_EQ(engine.find("Canvas/ReinforcePanel/Buy0"), &buy);
  EXPECT_EQ(canvas.find("ReinforcePanel/Buy0"), &buy);
  EXPECT_EQ(canvas.find(""), &canvas);
  EXPECT_EQ(engine.find("Canvas/Missing/Buy0"), nullptr);
  // A trailing slash is accepted and still finds the same node.
  EXPECT_EQ(engine.find("Canvas/ReinforcePanel/Buy0/"), &buy);
  EXPECT_EQ(buy.path(), "Canvas/ReinforcePanel/Buy0");
  EXPECT_EQ(buy.siblingIndex(), 0);
  EXPECT_EQ(panel.find("Buy1")->siblingIndex(), 1);
}

}  // namespace
}  // namespace gi::test
